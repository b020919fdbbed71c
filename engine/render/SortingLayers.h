#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered table of named sorting layers: a renderer on a later layer draws over every
// renderer on an earlier one. "Default" always exists. A renderer keeps the layer's id, which
// stays valid when the table is reordered.
class SortingLayers {
public:
    // Replaces the order; names not listed keep their ids and sort after the listed ones.
    static void Set(const std::vector<std::string>& orderedNames);
    // Reads ["Background", "Default", ...]; false (table unchanged, logged) on anything else.
    static bool Read(const nlohmann::json& names);
    // An unknown name is added at the end (logged once), so data never loses its layer.
    static int IdOf(std::string_view name);
    static const std::string& NameOf(int id);
    // Position of the layer in the current order.
    static int Order(int id);
};

}  // namespace engine
