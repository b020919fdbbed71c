#include "game/maps/SaveMapManager.h"

#include "game/frame/HelperFuction.h"
#include "game/maps/JointWiring.h"
#include "game/maps/MapBlockBuilder.h"
#include "game/maps/MapSavePass.h"
#include "game/maps/MapSlotFile.h"
#include "game/maps/editor/LinkingBlockManager.h"

ENGINE_REGISTER_COMPONENT(SaveMapManager, "SaveMapManager")

void SaveMapManager::InitOnAwakeFuction() {
    mapHolder = HelperFuction::FindFirstChildWithName(gameObject(), "mapHolder");
}

void SaveMapManager::SaveMap(int indexMap) {
    SaveData data = MapSavePass::Collect(mapHolder.get(), MapSavePass::Placeholders::Include);
    // What the slot held may be a map the editor could not read; it is kept, not replaced.
    if (auto old = MapSlotFile::Read(indexMap))
        if (!SaveData::Parse(*old, MapSlotFile::FileName(indexMap))) MapSlotFile::KeepAside(indexMap);
    MapSlotFile::Write(indexMap, data.ToJson());
}

void SaveMapManager::LoadMap(int mapIndex) {
    if (!mapHolder) return;
    SaveData data;
    if (auto text = MapSlotFile::Read(mapIndex)) {
        auto parsed = SaveData::Parse(*text, MapSlotFile::FileName(mapIndex));
        if (!parsed) {
            // The editor keeps what it shows; the unreadable file is kept for whoever wrote it.
            MapSlotFile::KeepAside(mapIndex);
            return;
        }
        data = std::move(*parsed);
    } else {
        MapSlotFile::LogEmpty();
    }
    // The old blocks leave the world at once, so the new ones never meet them.
    for (size_t i = 0; i < mapHolder->childCount(); ++i)
        if (engine::GameObject* child = mapHolder->GetChild(i); child->activeInHierarchy())
            engine::GameObject::DeactivateAndDestroy(child);
    auto blocks = MapBlockBuilder::Build(data, mapHolder.get(), MapSlotFile::FileName(mapIndex),
                                         MapBlockBuilder::Bodies::Kinematic);
    JointWiring::Wire(blocks, nullptr, MapSlotFile::FileName(mapIndex));
    if (LinkingBlockManager* linking = LinkingBlockManager::instance()) linking->ResetLineList();
}

int SaveMapManager::GetBlocksSll(int indexMap) {
    auto text = MapSlotFile::Read(indexMap);
    return text ? static_cast<int>(SaveData::CountRecords(*text)) : 0;
}
