#include "game/maps/SaveMapManager.h"

#include "game/frame/HelperFuction.h"
#include "game/maps/JointWiring.h"
#include "game/maps/MapBlockBuilder.h"
#include "game/maps/MapSavePass.h"
#include "game/maps/MapSlotFile.h"

ENGINE_REGISTER_COMPONENT(SaveMapManager, "SaveMapManager")

void SaveMapManager::InitOnAwakeFuction() {
    mapHolder = HelperFuction::FindFirstChildWithName(gameObject(), "mapHolder");
}

void SaveMapManager::SaveMap(int indexMap) {
    SaveData data = MapSavePass::Collect(mapHolder.get(), MapSavePass::Placeholders::Include);
    MapSlotFile::Write(indexMap, data.ToJson());
}

void SaveMapManager::LoadMap(int mapIndex) {
    if (!mapHolder) return;
    SaveData data;
    if (auto text = MapSlotFile::Read(mapIndex)) {
        auto parsed = SaveData::Parse(*text, MapSlotFile::FileName(mapIndex));
        if (!parsed) return;
        data = std::move(*parsed);
    } else {
        MapSlotFile::LogEmpty();
    }
    for (size_t i = 0; i < mapHolder->childCount(); ++i)
        if (engine::GameObject* child = mapHolder->GetChild(i); child->activeInHierarchy())
            engine::GameObject::Destroy(child);
    auto blocks = MapBlockBuilder::Build(data, mapHolder.get(), MapSlotFile::FileName(mapIndex),
                                         MapBlockBuilder::Bodies::Kinematic);
    JointWiring::Wire(blocks, nullptr);
}

int SaveMapManager::GetBlocksSll(int indexMap) {
    auto text = MapSlotFile::Read(indexMap);
    return text ? static_cast<int>(SaveData::CountRecords(*text)) : 0;
}
