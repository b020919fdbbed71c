#include "app/MapCommands.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/ScenarioRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/PoolManager.h"
#include "game/frame/SaveManager.h"
#include "game/frame/StateDump.h"
#include "game/maps/MapManager.h"
#include "game/shell/GameManager.h"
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

// The "picture" view's sky above the tallest roof, as a share of the town's height, and its
// strip of ground below the lowest block, in world units.
constexpr float kSkyMargin = 0.25f;
constexpr float kGroundStrip = 1.5f;

// What the town shows of itself: the drawn box of every block and person in the map.
std::optional<engine::Bounds> TownBounds() {
    MapManager* map = MapManager::instance();
    if (!map || !map->LoadFromFile) return std::nullopt;
    std::optional<engine::Bounds> box;
    map->LoadFromFile->ForEachInTree(
        [&box](engine::GameObject& g) {
            auto* sprite = g.GetComponent<engine::SpriteRenderer>();
            if (!sprite || !sprite->enabled() || !sprite->sprite()) return;
            engine::Bounds b = sprite->bounds();
            if (!box) {
                box = b;
                return;
            }
            box->min = {std::min(box->min.x, b.min.x), std::min(box->min.y, b.min.y), 0};
            box->max = {std::max(box->max.x, b.max.x), std::max(box->max.y, b.max.y), 0};
        },
        /*includeInactive=*/false);
    return box;
}

// The town as a picture: its whole height, from a strip of ground below the lowest block to a
// margin of sky above the tallest roof, over the middle of the town. Towns are long, so the
// picture's width shows their middle part rather than shrinking them to a strip; a narrow one
// has sky either side. The view stays between the side borders, under the top one and above
// the lowest ground the camera may show.
void ViewTownPicture() {
    CameraMove* move = CameraMove::instance();
    CameraManager* cameras = CameraManager::instance();
    engine::Camera* camera = CameraManager::mainCam();
    std::optional<engine::Bounds> town = TownBounds();
    if (!move || !cameras || !camera || !town) return;
    const float aspect = camera->aspect();
    const float left = MapManager::leftBorderPos.x, right = MapManager::rightBorderPos.x;
    const float floor = cameras->GetOriginalBottomPos().y, ceiling = MapManager::topBorderPos.y;

    const float bottom = std::max(floor, town->min.y - kGroundStrip);
    const float top = town->max.y + kSkyMargin * town->size().y;
    const float halfH =
        std::min({(top - bottom) / 2, (right - left) / (2 * aspect), (ceiling - floor) / 2});
    const float halfW = halfH * aspect;

    CameraManager::SetCameraOthographicSize(halfH);
    // A view as wide as the borders leaves no room either way; rounding must not flip them.
    float x = std::max(left + halfW, std::min(town->center().x, right - halfW));
    float y = std::min(bottom + halfH, ceiling - halfH);
    // The camera may sit off its holder; the holder is what moves.
    engine::Vec3 offset = camera->gameObject()->position() - move->gameObject()->position();
    move->gameObject()->SetPosition({x - offset.x, y - offset.y, move->gameObject()->position().z});
}

ScenarioRunner::Result LoadMap(const ScenarioCommand& c, ScenarioRunner& runner) {
    GameManager* game = GameManager::instance();
    if (!game || !MapManager::instance())
        return {ScenarioRunner::Result::NotAvailable, "no play scene"};
    long index = c.argument.get<long>();
    if (index >= MapManager::MAX_MAP_INDEX ||
        !engine::Resources::Exists(MapManager::BuiltInMapPath(static_cast<int>(index))))
        return {ScenarioRunner::Result::BadArgument,
                "no built-in map " + std::to_string(index) + " (maps are 0 to " +
                    std::to_string(MapManager::MAX_MAP_INDEX - 1) + ")"};
    std::string view = c.modifiers.value("view", std::string("start"));
    engine::SettingsStore::Main().SetInt(SaveManager::map_Select, static_cast<int>(index));
    game->LoadMap(static_cast<int>(index));
    if (PoolManager* pools = PoolManager::instance()) pools->RefreshPool();
    // The load's last steps run one frame later; the next line sees the map measured.
    runner.RunFrames(2);
    if (view != "start") {
        if (view == "town") ViewWholeTown();
        if (view == "picture") ViewTownPicture();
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
