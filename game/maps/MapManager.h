#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/frame/BaseSingleton.h"
#include "game/maps/SaveData.h"
#include "game/world/BlockDrift.h"

namespace engine {
class Rigidbody2D;
}

// Builds a map in the play scene: clears the old one, makes the blocks of a built-in map under
// the deactivated container, wires their joints, starts them all at once, adds the map's
// people, measures the map and places the three borders around it.
//
// GameManager.LoadMap calls CheckJsonMapsExited, DisableMapBorder and LoadMapFromBuiltIn; one
// frame later SetMinMaxBlockPosInCurrenMap, then (after the camera's reset)
// SetMapBorderPosition and ActiveMapBorder.
class MapManager : public BaseSingleton<MapManager> {
public:
    using SaveData = ::SaveData;

    const char* TypeName() const override { return "MapManager"; }
    static constexpr int MAX_MAP_INDEX = 20;
    static constexpr const char* jsonMapPath = "MapJson/map";
    static constexpr const char* humanInMapPath = "Human/HumanInMap/HumanInMap";

    // Smallest and largest world x of any active object under the container, measured afresh
    // for each map (a narrow map after a wide one must not keep the wide one's borders); they
    // always include x = 0.
    float minBlocksX = 0;
    float maxBlockX = 0;
    engine::Ref<engine::GameObject> leftBorder, topBorder, rightBorder;
    engine::Ref<engine::GameObject> LoadFromFile;
    // Entry i: built-in map index i (resource "MapJson/map" + (i + 1)) exists. Only ever set.
    std::vector<bool> jsonMapExited;
    // Whose children SaveCurrenMap writes out; set in the scene.
    engine::Ref<engine::GameObject> mapSave;

    // How far the loaded map's blocks have moved since its first second.
    BlockDrift blockDrift;
    static constexpr float kSettleSeconds = 1;

    // Where the borders went at the last placement; (0, 0) until then.
    static inline engine::Vec2 leftBorderPos, topBorderPos, rightBorderPos;

    void CheckJsonMapsExited();
    void DisableMapBorder();
    void ActiveMapBorder();
    void ClearOldMap();
    // Built-in map number mapIndex + 1.
    void LoadMapFromBuiltIn(int mapIndex);
    // The editor's saved map in slot mapIndex.
    void LoadMapFromLocalLow(int mapIndex);
    void CreateHuman(int _Index);
    void SetMinMaxBlockPosInCurrenMap();
    // From the camera's left and top screen-edge points, as its reset left them.
    void SetMapBorderPosition();
    void SetMapBorderPosition(engine::Vec2 leftEdge, engine::Vec2 topEdge);
    void SaveCurrenMap(int newIndexMap);

    static std::string BuiltInMapPath(int mapIndex);

    // Fields: "mapSave" (path of an object in the scene), "disableOnStart".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

protected:
    void InitOnAwakeFuction() override;

private:
    void SetBordersActive(bool active);
    // Everything after reading the text: blocks, joints, activation, people.
    void BuildMap(const SaveData& data, const std::string& source, int humanIndex);
    engine::Routine RecordSettledBlocks();
    engine::RoutineHandle settle_;
    static engine::Rigidbody2D* GroundBody();
};
