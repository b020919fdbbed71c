/*
 * Holds the layer names in one function-local static list. Set replaces it whole, cut to kCount
 * slots, and Find returns the lowest slot with the name, skipping slots left empty.
 */
#include "engine/resources/LayerNames.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void LayerNames::Set(std::vector<std::string> names) {
    if (names.size() > static_cast<size_t>(kCount)) names.resize(kCount);
    Names() = std::move(names);
}

std::optional<int> LayerNames::Find(std::string_view name) {
    auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace engine
