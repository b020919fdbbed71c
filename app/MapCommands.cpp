#include "app/MapCommands.h"

#include <cmath>
#include <limits>

#include "app/ScenarioRunner.h"
#include "app/StateDump.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/GameManager.h"
#include "game/frame/PoolManager.h"
#include "game/frame/SaveManager.h"
#include "game/maps/MapManager.h"
#include "game/ui/CameraManager.h"
#include "game/ui/CameraMove.h"

namespace {

using nlohmann::ordered_json;

double Round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

ordered_json Point(engine::Vec2 p) {
    return ordered_json::array({Round3(p.x), Round3(p.y)});
}

// As far out as the player can zoom, over the middle of the town, within the borders.
void ViewWholeTown() {
    MapManager* map = MapManager::instance();
    CameraMove* move = CameraMove::instance();
    if (!map || !move) return;
    CameraManager::SetCameraOthographicSize(CameraMove::MAX_CAMERA_SIZE);
    engine::Vec3 p = move->gameObject()->position();
    p.x = (map->minBlocksX + map->maxBlockX) / 2;
    move->gameObject()->SetPosition(p);
    move->ClampCameraPosition();
}

ScenarioRunner::Result LoadMap(const ScenarioCommand& c, ScenarioRunner& runner) {
    GameManager* game = GameManager::instance();
    if (!game || !MapManager::instance())
        return {ScenarioRunner::Result::NotAvailable, "no play scene"};
    long index = c.argument.get<long>();
    if (index > std::numeric_limits<int>::max())
        return {ScenarioRunner::Result::Failed, "no map index " + std::to_string(index)};
    std::string view = c.modifiers.value("view", std::string("start"));
    if (view != "start" && view != "town")
        return {ScenarioRunner::Result::Failed, "view is \"start\" or \"town\""};
    engine::SettingsStore::Main().SetInt(SaveManager::map_Select, static_cast<int>(index));
    game->LoadMap(static_cast<int>(index));
    if (PoolManager* pools = PoolManager::instance()) pools->RefreshPool();
    // The load's last steps run one frame later; the next line sees the map measured.
    runner.RunFrames(2);
    if (view == "town") {
        ViewWholeTown();
        runner.RunFrames(1);
    }
    return {};
}

ordered_json MapSection() {
    MapManager* m = MapManager::instance();
    if (!m) return nullptr;
    return {{"index", engine::SettingsStore::Main().GetInt(SaveManager::map_Select)},
            {"extent", {{"min", Round3(m->minBlocksX)}, {"max", Round3(m->maxBlockX)}}},
            {"borders",
             {{"left", Point(MapManager::leftBorderPos)},
              {"top", Point(MapManager::topBorderPos)},
              {"right", Point(MapManager::rightBorderPos)}}}};
}

ordered_json CameraSection() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    engine::Vec3 p = camera->gameObject()->position();
    return {{"x", Round3(p.x)}, {"y", Round3(p.y)}, {"size", Round3(camera->orthographicSize())}};
}

}  // namespace

void RegisterMapCommands() {
    ScenarioRunner::RegisterCommand("load_map", LoadMap);
    StateDump::AddSection("map", MapSection);
    StateDump::AddSection("camera", CameraSection);
}
