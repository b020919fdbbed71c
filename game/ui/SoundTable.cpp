/*
 * Turns the text of a sound list into table rows, dropping a bad entry with a logged reason
 * instead of rejecting the whole list. Parse checks the outer shape, has ReadRow check and fill
 * each entry, and then refuses sounds it has already accepted. The readers return their complaint
 * as text, so an empty result means success and only then may the row be used.
 */
#include "game/ui/SoundTable.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using nlohmann::json;

namespace {

constexpr float kMaxVolume = 100;
constexpr float kMaxGap = 3600;

// The reason a row cannot be used, or nothing when it can.
using Problem = std::optional<std::string>;

Problem ReadNumber(const json& row, const char* key, float hi, float* out) {
    auto it = row.find(key);
    if (it == row.end()) return std::string("has no '") + key + "'";
    // A value of the wrong type becomes NaN and fails the same test as one out of range. Both ends
    // are allowed: with a limit of 100, 100 passes and 100.5 does not.
    float v = it->is_number() ? it->get<float>() : NAN;
    if (!std::isfinite(v) || v < 0 || v > hi)
        return std::string("'") + key + "' must be a number from 0 to " +
               std::to_string(static_cast<int>(hi));
    *out = v;
    return std::nullopt;
}

Problem ReadRow(const json& row, SoundTable::Row* out) {
    if (!row.is_object()) return "is not an object";
    // Checked before the fields are read, so a misspelt "lop" is reported instead of quietly
    // leaving the loop setting at its default.
    for (const auto& [key, value] : row.items()) {
        static const std::set<std::string> known = {"sound",      "clip", "volume",
                                                    "minimumGap", "loop", "group"};
        if (!known.count(key)) return "has the unknown field '" + key + "'";
    }
    auto sound = row.find("sound");
    std::optional<audioEnum> id;
    if (sound != row.end() && sound->is_string())
        id = ParseEnum<audioEnum>(sound->get<std::string>());
    if (!id) return std::string("'sound' must name a sound");
    out->sound = *id;

    auto clip = row.find("clip");
    if (clip == row.end() || !clip->is_string() ||
        !engine::Resources::IsSafePath(clip->get<std::string>()) ||
        clip->get<std::string>().empty())
        return std::string("'clip' must be a resource path");
    out->clip = clip->get<std::string>();

    if (Problem p = ReadNumber(row, "volume", kMaxVolume, &out->volume)) return p;
    if (Problem p = ReadNumber(row, "minimumGap", kMaxGap, &out->minimumGap)) return p;

    // The only field that may be absent; the row then keeps its own default.
    if (auto loop = row.find("loop"); loop != row.end()) {
        if (!loop->is_boolean()) return std::string("'loop' must be true or false");
        out->loop = loop->get<bool>();
    }

    using Type = AudioManager::AudioType;
    static const std::map<std::string, Type> groups = {
        {"normal", Type::normal}, {"button", Type::button}, {"effect", Type::effect}};
    auto group = row.find("group");
    auto known = group != row.end() && group->is_string() ? groups.find(group->get<std::string>())
                                                          : groups.end();
    if (known == groups.end()) return std::string("'group' must be normal, button or effect");
    out->group = known->second;
    return std::nullopt;
}

}  // namespace

std::vector<SoundTable::Row> SoundTable::Parse(std::string_view text, std::string_view source) {
    std::vector<Row> rows;
    // With exceptions turned off, malformed text gives a value that is not an object, so it ends
    // in the same error as a missing list.
    json doc = json::parse(text, nullptr, false);
    const json* list = doc.is_object() && doc.contains("sounds") ? &doc["sounds"] : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Error(std::string(source) + ": must be an object with a \"sounds\" list");
        return rows;
    }
    std::set<audioEnum> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        Row row;
        Problem problem = ReadRow((*list)[i], &row);
        // Only a row without a problem records its sound, so a bad row does not block a later good
        // one. Of two good rows for one sound the first is kept.
        if (!problem && !seen.insert(row.sound).second)
            problem = "repeats the sound " + std::string(EnumName(row.sound));
        if (problem) {
            engine::Log::Error(std::string(source) + ": sound " + std::to_string(i + 1) + " " +
                               *problem + "; skipped");
            continue;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
