/*
 * Fetches typed values from a JSON record for components. The readers look a key up through Find:
 * an absent key is passed over silently, a value of the wrong kind is logged through Bad, and the
 * caller's variable then keeps its value, so defaults must be set beforehand. The reader holds a
 * reference to the JSON and a view of the component name, which must both outlive it.
 */
#include "engine/physics/FieldReader.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

const nlohmann::json* FieldReader::Find(std::string_view key) const {
    // A record that is not an object counts as having no fields.
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    // A key holding null is still found, so the typed readers report it.
    return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Bad(std::string_view key, std::string_view why) const {
    Log::Error(std::string(component_) + "." + std::string(key) + ": " + std::string(why));
}

void FieldReader::Read(std::string_view key, float& value) const {
    const auto* j = Find(key);
    if (!j) return;
    if (!j->is_number() || !std::isfinite(j->get<double>())) return Bad(key, "expected a number");
    value = j->get<float>();
}

void FieldReader::Read(std::string_view key, bool& value) const {
    const auto* j = Find(key);
    if (!j) return;
    if (!j->is_boolean()) return Bad(key, "expected true or false");
    value = j->get<bool>();
}

void FieldReader::Read(std::string_view key, int& value) const {
    const auto* j = Find(key);
    if (!j) return;
    // 3.0 is a floating-point number in JSON and is refused here.
    if (!j->is_number_integer()) return Bad(key, "expected an integer");
    value = j->get<int>();
}

void FieldReader::Read(std::string_view key, std::string& value) const {
    const auto* j = Find(key);
    if (!j) return;
    if (!j->is_string()) return Bad(key, "expected a string");
    value = j->get<std::string>();
}

bool FieldReader::ToVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    Vec2 v{j[0].get<float>(), j[1].get<float>()};
    // Checked after the conversion to float, and `out` is written only on success.
    if (!IsFinite(v)) return false;
    out = v;
    return true;
}

void FieldReader::Read(std::string_view key, Vec2& value) const {
    const auto* j = Find(key);
    if (j && !ToVec2(*j, value)) Bad(key, "expected [x, y]");
}

void FieldReader::ReadMask(std::string_view key, int& mask) const {
    const auto* j = Find(key);
    if (!j) return;
    if (j->is_number_integer()) {
        mask = j->get<int>();
        return;
    }
    if (!j->is_array()) return Bad(key, "expected a mask or a list of layer names");
    // The list replaces the old mask: layers 1 and 3 give 2 + 8 = 10, and an empty list gives 0.
    unsigned bits = 0;
    for (const auto& name : *j) {
        // Entries that are not strings take the same path as unknown names: logged and skipped,
        // while the rest still count.
        int layer = name.is_string() ? Layers::NameToLayer(name.get<std::string>()) : -1;
        if (layer < 0) {
            Bad(key, "unknown layer " + name.dump());
            continue;
        }
        bits |= 1u << layer;
    }
    mask = static_cast<int>(bits);
}

}  // namespace engine
