#include "engine/resources/ObjectSources.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

struct Entry {
    Ref<GameObject> object;  // tells a live entry from one whose address was reused
    ObjectSource source;
};

struct Table {
    std::unordered_map<const GameObject*, Entry> entries;
    size_t nextSweep = 1024;
};

Table& TheTable() {
    static Table table;
    return table;
}

// Destroyed objects leave their entries behind; drop them whenever the table has doubled.
void Sweep(Table& table) {
    std::erase_if(table.entries, [](const auto& item) { return !item.second.object; });
    table.nextSweep = std::max<size_t>(1024, 2 * table.entries.size());
}

}  // namespace

void ObjectSources::Record(GameObject& object, ObjectSource source) {
    Table& table = TheTable();
    if (table.entries.size() >= table.nextSweep) Sweep(table);
    table.entries[&object] = Entry{Ref<GameObject>(&object), std::move(source)};
}

const ObjectSource* ObjectSources::Find(const GameObject& object) {
    Table& table = TheTable();
    auto it = table.entries.find(&object);
    if (it == table.entries.end() || it->second.object.get() != &object) return nullptr;
    return &it->second.source;
}

}  // namespace engine
