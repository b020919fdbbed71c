/*
 * Holds the project's layer names and tag list as process-wide tables and translates between layer
 * names, indexes and bit masks. Both tables start with built-in entries, can be replaced from the
 * project settings by Load, and go back to the built-ins with Reset. A blank name marks an unnamed
 * layer, and the lookups rely on that.
 */
#include "engine/core/Layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

const std::vector<std::string> kBuiltInTags = {"Untagged", "MainCamera"};

std::vector<std::string>& TagList() {
    static std::vector<std::string> tags = kBuiltInTags;
    return tags;
}

}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}

void Layers::Reset() {
    Names().fill("");
    Names()[0] = "Default";
    TagList() = kBuiltInTags;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("layer index out of range: " + std::to_string(layer));
        return;
    }
    Names()[layer] = std::move(name);
}

// A blank name is refused first, as it would otherwise match the first unnamed layer. If two
// layers share a name, the lower index wins.
int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

// Returns a reference into the table, so a later rename shows through it; an index out of range
// gives a static empty string.
const std::string& Layers::LayerToName(int layer) {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? Names()[layer] : kNone;
}

// Unknown names add no bit, and repeated ones add the same bit. Layers 0 and 3 give 1 + 8 = 9.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    // Shifted as unsigned, so that the top bit can be set without overflowing a signed int.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

int Layers::GetMask(const std::vector<std::string>& names) {
    unsigned mask = 0;
    for (const std::string& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

// Keeps the given order and appends missing built-ins: a list with just "Enemy" becomes "Enemy",
// "Untagged", "MainCamera".
void Layers::SetTags(std::vector<std::string> tags) {
    for (const std::string& builtIn : kBuiltInTags)
        if (std::find(tags.begin(), tags.end(), builtIn) == tags.end()) tags.push_back(builtIn);
    TagList() = std::move(tags);
}

const std::vector<std::string>& Layers::Tags() {
    return TagList();
}

bool Layers::IsTag(std::string_view tag) {
    auto& tags = TagList();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Returns false if anything was refused, yet the valid parts are still applied. A section that is
// absent leaves its table as it was.
bool Layers::Load(const nlohmann::json& settings) {
    bool clean = true;
    if (!settings.is_object()) {
        Log::Error("project settings: expected an object");
        return false;
    }
    if (auto it = settings.find("layers"); it != settings.end()) {
        if (!it->is_array() || it->size() > kCount) {
            Log::Error("project settings: \"layers\" must be an array of at most 32 names");
            clean = false;
        } else {
            // Filled aside and then swapped in whole: slots beyond the array, or whose entry is
            // not a string, end up blank.
            std::array<std::string, kCount> names;
            for (size_t i = 0; i < it->size(); ++i) {
                const auto& entry = (*it)[i];
                if (!entry.is_string()) {
                    Log::Error("project settings: layer " + std::to_string(i) + " is not a name");
                    clean = false;
                    continue;
                }
                names[i] = entry.get<std::string>();
            }
            Names() = std::move(names);
        }
    }
    if (auto it = settings.find("tags"); it != settings.end()) {
        if (!it->is_array()) {
            Log::Error("project settings: \"tags\" must be an array of names");
            // Layers read above stay in force; the tags keep their former list.
            return false;
        }
        std::vector<std::string> tags;
        for (const auto& entry : *it) {
            if (!entry.is_string() || entry.get<std::string>().empty()) {
                Log::Error("project settings: skipped a tag that is not a name");
                clean = false;
                continue;
            }
            tags.push_back(entry.get<std::string>());
        }
        SetTags(std::move(tags));
    }
    return clean;
}

}  // namespace engine
