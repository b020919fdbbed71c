#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The names a template's "layer" field may use, slot by slot (slot 0 is "Default" until the
// game names its layers).
class LayerNames {
public:
    static void Set(std::vector<std::string> names);
    // The slot of a name; nullopt when no slot has it.
    static std::optional<int> Find(std::string_view name);
    static constexpr int kCount = 32;
};

}  // namespace engine
