/*
 * Carries a map from text to a bordered, running scene, and writes a scene's blocks back to a
 * slot. Both loaders empty the LoadFromFile container, switch it off, parse their text and meet in
 * BuildMap, which switches it on again. When the text is unusable they stop before that, so the
 * container stays off and the later measuring yields 0 and 0. Measuring fills minBlocksX and
 * maxBlockX, which the border placement reads, so that order must hold.
 */
#include "game/maps/MapManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/JointWiring.h"
#include "game/maps/LoadBearingWelds.h"
#include "game/maps/MapBlockBuilder.h"
#include "game/maps/MapSavePass.h"
#include "game/maps/MapSlotFile.h"
#include "game/ui/CameraManager.h"
#include "game/world/GroundLayer.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(MapManager, "MapManager")

namespace {
// Settings entry that holds the last number given to a saved block.
constexpr const char* kBlockIndexKey = "blockIndexStatic";
// The top border sits this far above the top of the start view.
constexpr float kTopBorderRise = 50;
// Side borders sit this share of the start view's half-width beyond the outermost block.
constexpr float kBorderMargin = 0.25f;
}  // namespace

void MapManager::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BaseSingleton<MapManager>::Read(fields, ctx);
    r.ReadReference("mapSave", mapSave);
}

// The flags get their size here, so CheckJsonMapsExited, which writes entries 0 to 19 by index,
// must run later.
void MapManager::InitOnAwakeFuction() {
    GameObject* self = gameObject();
    leftBorder = HelperFuction::FindFirstChildWithName(self, "leftBorder");
    topBorder = HelperFuction::FindFirstChildWithName(self, "topBorder");
    rightBorder = HelperFuction::FindFirstChildWithName(self, "rightBorder");
    LoadFromFile = HelperFuction::FindFirstChildWithName(self, "LoadFromFile");
    jsonMapExited.assign(MAX_MAP_INDEX, false);
}

std::string MapManager::BuiltInMapPath(int mapIndex) {
    return jsonMapPath + std::to_string(mapIndex + 1);
}

// Flag i answers for the map that index i loads, so the map buttons built from the flags
// open the maps they show, starting with "MapJson/map1".
void MapManager::CheckJsonMapsExited() {
    for (int i = 0; i < MAX_MAP_INDEX; ++i)
        if (engine::Resources::Exists(BuiltInMapPath(i))) jsonMapExited[i] = true;
}

void MapManager::SetBordersActive(bool active) {
    for (auto* border : {&leftBorder, &topBorder, &rightBorder})
        if (*border) (*border)->SetActive(active);
}

void MapManager::DisableMapBorder() {
    SetBordersActive(false);
}

void MapManager::ActiveMapBorder() {
    SetBordersActive(true);
}

// The old map leaves the world at once, so that the new one, built in the same frame, never
// meets it in a physics step.
void MapManager::ClearOldMap() {
    // A wait left over from the old map would otherwise record the new map's blocks before their
    // own second is up.
    StopRoutine(settle_);
    blockDrift.Clear();
    if (!LoadFromFile) return;
    // Listed first, so that the walk does not depend on what the removal does to the container's
    // child list.
    std::vector<GameObject*> children;
    for (size_t i = 0; i < LoadFromFile->childCount(); ++i)
        children.push_back(LoadFromFile->GetChild(i));
    for (GameObject* child : children) GameObject::DeactivateAndDestroy(child);
}

void MapManager::LoadMapFromBuiltIn(int mapIndex) {
    ClearOldMap();
    if (!LoadFromFile) return;
    // Off while building, so that no block can move before its joints exist.
    LoadFromFile->SetActive(false);
    std::string path = BuiltInMapPath(mapIndex);
    if (!engine::Resources::Exists(path)) return;
    auto text = engine::Resources::Text(path);
    if (!text) return;
    auto data = SaveData::Parse(*text, path);
    if (!data) return;
    // Resource names count from 1: index 0 loads "MapJson/map1" and asks for the people numbered
    // 1.
    BuildMap(*data, path, mapIndex + 1);
}

void MapManager::LoadMapFromLocalLow(int mapIndex) {
    ClearOldMap();
    if (!LoadFromFile) return;
    LoadFromFile->SetActive(false);
    std::string source = MapSlotFile::FileName(mapIndex);
    SaveData data;
    if (auto text = MapSlotFile::Read(mapIndex)) {
        auto parsed = SaveData::Parse(*text, source);
        // Unreadable text ends the load, but a missing file goes on with no records: the container
        // is still switched on and may still get people.
        if (!parsed) return;
        data = std::move(*parsed);
    } else {
        MapSlotFile::LogEmpty();
    }
    // The slot number also picks the people, without the + 1 of the built-in maps.
    BuildMap(data, source, mapIndex);
}

// Wiring needs the whole list of blocks, since a record names its partner and that partner may
// come later in the file. Strengthening works on the wired blocks, and both come before the
// activation, so physics starts with the joints complete.
void MapManager::BuildMap(const SaveData& data, const std::string& source, int humanIndex) {
    auto blocks = MapBlockBuilder::Build(data, LoadFromFile.get(), source,
                                         MapBlockBuilder::Bodies::AsTemplate);
    JointWiring::Wire(blocks, GroundBody(), source);
    LoadBearingWelds::Strengthen(blocks);
    LoadFromFile->SetActive(true);
    CreateHuman(humanIndex);
    // Kept so that the next ClearOldMap can stop the wait.
    settle_ = StartRoutine(RecordSettledBlocks());
}

engine::Routine MapManager::RecordSettledBlocks() {
    co_await engine::WaitSeconds(kSettleSeconds);
    // Tested again after the wait, because the container may have gone in the meantime.
    if (LoadFromFile) blockDrift.Record(*LoadFromFile);
}

engine::Rigidbody2D* MapManager::GroundBody() {
    GroundLayer* ground = GroundLayer::instance();
    return ground ? ground->groundBody() : nullptr;
}

// A map without a people resource simply gets none. The people are made under the container, so
// ClearOldMap removes them with the blocks and the measuring counts them too.
void MapManager::CreateHuman(int _Index) {
    std::string path = humanInMapPath + std::to_string(_Index);
    if (!LoadFromFile || !engine::Resources::Exists(path)) return;
    engine::Instantiate(path, LoadFromFile.get());
}

void MapManager::SetMinMaxBlockPosInCurrenMap() {
    // Starting from 0 keeps x = 0 inside the range: blocks at 3 and 8 give 0 and 8. Object
    // positions count, not their widths.
    minBlocksX = 0;
    maxBlockX = 0;
    if (!LoadFromFile || !LoadFromFile->activeInHierarchy()) return;
    auto measure = [this](GameObject& g) {
        float x = g.position().x;
        minBlocksX = std::min(minBlocksX, x);
        maxBlockX = std::max(maxBlockX, x);
    };
    // A load started between frames measures in the frame whose end frees the old map: its
    // blocks are still here, on their way out.
    for (size_t i = 0; i < LoadFromFile->childCount(); ++i) {
        GameObject* child = LoadFromFile->GetChild(i);
        if (!child->destroyQueued()) child->ForEachInTree(measure, /*includeInactive=*/false);
    }
}

void MapManager::SetMapBorderPosition() {
    CameraManager* camera = CameraManager::instance();
    if (!camera) return;
    SetMapBorderPosition(camera->GetCameraLeftEdgePos(), camera->GetCameraTopEdgePos());
}

// The left edge's x is negative and its mirror image serves as the right edge, so the view must be
// centred on x = 0. With leftEdge.x = -10 and blocks from -20 to 4, the left border goes to
// min(-20 - 2.5, -10) = -22.5 and the right one to max(4 + 2.5, 10) = 10, so a narrow map still
// gets borders no closer than the view's edges.
void MapManager::SetMapBorderPosition(Vec2 leftEdge, Vec2 topEdge) {
    // The position is published even where the border object is missing, because the camera limits
    // are taken from it.
    auto place = [](engine::Ref<GameObject>& border, Vec2 at, Vec2* published) {
        if (border) {
            border->SetPosition({at.x, at.y, 0});
            *published = border->position().xy();
        } else {
            *published = at;
        }
    };
    place(leftBorder, {std::min(minBlocksX + kBorderMargin * leftEdge.x, leftEdge.x), leftEdge.y},
          &leftBorderPos);
    place(topBorder, {topEdge.x, topEdge.y + kTopBorderRise}, &topBorderPos);
    place(rightBorder, {std::max(maxBlockX - kBorderMargin * leftEdge.x, -leftEdge.x), leftEdge.y},
          &rightBorderPos);
}

void MapManager::SaveCurrenMap(int newIndexMap) {
    if (!mapSave) return;
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // Numbers go on from the stored counter, so names differ from those of earlier saves: with 41
    // stored, three children become block_42 to block_44 and 44 is stored.
    for (size_t i = 0; i < mapSave->childCount(); ++i) {
        int index = store.GetInt(kBlockIndexKey) + 1;
        store.SetInt(kBlockIndexKey, index);
        mapSave->GetChild(i)->SetName("block_" + std::to_string(index));
    }
    // Must follow the renaming, because Collect writes a joint's partner under its current name.
    SaveData data = MapSavePass::Collect(mapSave.get(), MapSavePass::Placeholders::Ignore);
    MapSlotFile::Write(newIndexMap, data.ToJson());
}
