/*
 * Converts one map record to and from JSON. Writing builds the text by hand, piece by piece, which
 * fixes the key order and the float format. Reading goes through two helpers that leave a field at
 * its default when its key is absent and stop at the first bad value with a reason.
 */
#include "game/maps/JsonBlock.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

using nlohmann::json;

// to_chars without a precision gives the shortest text that reads back to the same float, whatever
// the locale: 0.1f becomes 0.1, and 2 becomes 2 and then 2.0.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    // Whole numbers keep a decimal point, so the file reads as floats to any reader.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, const std::string& s) {
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw and lose the whole save over one bad name.
    out += json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The key is written without escaping, so it must be a plain literal with no quotes or
// backslashes.
void AppendKey(std::string& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

// Values are named by position, so at most four fit: a fifth would read past kNames.
void AppendVector(std::string& out, const char* key, std::initializer_list<float> values) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    AppendKey(out, key);
    out += '{';
    size_t i = 0;
    for (float v : values) {
        if (i) out += ',';
        AppendKey(out, kNames[i++]);
        AppendFloat(out, v);
    }
    out += '}';
}

// Reads record[key] into *out when present. False, with the reason, when it is not a string;
// null counts as the empty string, as some writers put it.
bool ReadString(const json& record, const char* key, std::string* out, std::string* problem) {
    auto it = record.find(key);
    if (it == record.end() || it->is_null()) return true;
    if (!it->is_string()) {
        *problem = std::string("\"") + key + "\" is not a string";
        return false;
    }
    *out = it->get<std::string>();
    return true;
}

// Reads the members of record[key] that are present into `values`, checking each number.
bool ReadNumbers(const json& record, const char* key, std::initializer_list<float*> values,
                 float limit, std::string* problem) {
    static constexpr const char* kNames[] = {"x", "y", "z", "w"};
    auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_object()) {
        *problem = std::string("\"") + key + "\" is not an object";
        return false;
    }
    size_t i = 0;
    for (float* value : values) {
        // The index moves on even when a member is missing, so a record with only "y" still fills
        // y and leaves x at its default.
        const char* name = kNames[i++];
        auto m = it->find(name);
        if (m == it->end()) continue;
        auto where = [&] { return std::string("\"") + key + "\"." + name; };
        if (!m->is_number()) {
            *problem = where() + " is not a finite number";
            return false;
        }
        // The range is checked as a double, before narrowing: 1e300 does not fit a float, and
        // converting it would be undefined. The limit itself passes, so a coordinate of exactly
        // 10000 is accepted.
        double d = m->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > limit) {
            *problem = where() + " is out of range (" + m->dump() + ")";
            return false;
        }
        *value = static_cast<float>(d);
    }
    return true;
}

}  // namespace

// Commas are placed by hand between the members, so a new field needs its own separator as well as
// a matching read in FromJson.
void JsonBlock::AppendJson(std::string& out) const {
    out += '{';
    AppendKey(out, "objName");
    AppendString(out, objName);
    out += ',';
    AppendKey(out, "iD");
    AppendString(out, iD);
    out += ',';
    AppendVector(out, "pos", {pos.x, pos.y});
    out += ',';
    AppendVector(out, "rot", {rot.x, rot.y, rot.z, rot.w});
    out += ',';
    AppendVector(out, "scale", {scale.x, scale.y, scale.z});
    out += ',';
    AppendKey(out, "connectedRbName");
    AppendString(out, connectedRbName);
    out += ',';
    AppendVector(out, "connectedAnchor", {connectedAnchor.x, connectedAnchor.y});
    out += '}';
}

// The reason is worded to follow a subject the caller supplies, as in "is not an object", and is
// written only on failure. The result's recordIndex stays 0, since the JSON does not carry it.
std::optional<JsonBlock> JsonBlock::FromJson(const json& record, std::string* problem) {
    if (!record.is_object()) {
        *problem = "is not an object";
        return std::nullopt;
    }
    JsonBlock b;
    // The && chain stops at the first failure, so the reason names the earliest bad field in this
    // order. The block may be half filled by then, which is why it is dropped whole.
    bool ok =
        ReadString(record, "objName", &b.objName, problem) &&
        ReadString(record, "iD", &b.iD, problem) &&
        ReadNumbers(record, "pos", {&b.pos.x, &b.pos.y}, kMaxCoordinate, problem) &&
        ReadNumbers(record, "rot", {&b.rot.x, &b.rot.y, &b.rot.z, &b.rot.w}, kMaxQuaternionPart,
                    problem) &&
        ReadNumbers(record, "scale", {&b.scale.x, &b.scale.y, &b.scale.z}, kMaxScale, problem) &&
        ReadString(record, "connectedRbName", &b.connectedRbName, problem) &&
        ReadNumbers(record, "connectedAnchor", {&b.connectedAnchor.x, &b.connectedAnchor.y},
                    kMaxCoordinate, problem);
    if (!ok) return std::nullopt;
    return b;
}
