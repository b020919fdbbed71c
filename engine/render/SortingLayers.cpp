/*
 * Keeps one process-wide table in which a layer's id is its index in `names`, and `order` gives
 * that id's draw position. Ids are handed out as names first appear and are not removed here, so a
 * reorder rewrites positions only. Read checks a JSON list and passes it to Set, while IdOf can
 * itself grow the table.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Table {
    std::vector<std::string> names{"Default"};  // by id
    std::vector<int> order{0};                  // by id
};

Table& T() {
    static Table table;
    return table;
}

int Find(std::string_view name) {
    auto& names = T().names;
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

// The new position equals the old count, which is last because `order` holds each of 0..n-1 once.
// Both vectors must grow together.
int Add(std::string_view name) {
    Table& t = T();
    t.names.emplace_back(name);
    t.order.push_back(int(t.order.size()));
    return int(t.names.size()) - 1;
}

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& orderedNames) {
    Table& t = T();
    std::vector<int> ids;
    for (const std::string& name : orderedNames) {
        int id = Find(name);
        if (id < 0) id = Add(name);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    // Unlisted layers follow by id, not by their former position, so an empty list restores id
    // order.
    for (int id = 0; id < int(t.names.size()); ++id)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // From a fresh table, Set({"Background", "Default"}) gives Background id 1 and ids {1, 0}, so
    // order[1] = 0 and order[0] = 1.
    for (int position = 0; position < int(ids.size()); ++position)
        t.order[ids[position]] = position;
}

bool SortingLayers::Read(const nlohmann::json& names) {
    std::vector<std::string> list;
    bool ok = names.is_array();
    if (ok)
        for (const auto& n : names) {
            if (!n.is_string()) {
                ok = false;
                break;
            }
            list.push_back(n.get<std::string>());
        }
    if (!ok) {
        Log::Error("sorting layers: expected a list of names");
        return false;
    }
    Set(list);
    return true;
}

int SortingLayers::IdOf(std::string_view name) {
    if (name.empty()) return 0;
    int id = Find(name);
    if (id >= 0) return id;
    Log::Warning("sorting layers: unknown layer '" + std::string(name) + "' added last");
    return Add(name);
}

// An id out of range reads as layer 0. The reference points into the vector, so adding a layer may
// invalidate it.
const std::string& SortingLayers::NameOf(int id) {
    const Table& t = T();
    return id >= 0 && id < int(t.names.size()) ? t.names[id] : t.names[0];
}

int SortingLayers::Order(int id) {
    const Table& t = T();
    return id >= 0 && id < int(t.order.size()) ? t.order[id] : t.order[0];
}

}  // namespace engine
