#pragma once

#include <array>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The project's 32 named layers and its list of tags. Game code names layers; masks are built
// from names on each call.
class Layers {
public:
    static constexpr int kCount = 32;
    // The "every layer" mask; code tests for it before replacing it with a real mask.
    static constexpr int kAllLayers = -1;

    // Layer 0 is "Default", the rest unnamed, and only the built-in tags exist.
    static void Reset();
    static void SetName(int layer, std::string name);
    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Unknown names add nothing to the mask.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    static void SetTags(std::vector<std::string> tags);
    static const std::vector<std::string>& Tags();
    static bool IsTag(std::string_view tag);

    // Reads {"layers": [32 names or ""], "tags": [...]}; a bad entry is logged and skipped.
    // Returns false when anything had to be skipped.
    static bool Load(const nlohmann::json& settings);

private:
    static std::array<std::string, kCount>& Names();
};

}  // namespace engine
