#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "game/frame/EnumNames.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/maps/MapManager.h"
#include "game/maps/SaveData.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"
#include "game/people/VehicleControl.h"
#include "game/world/BackWallKind.h"
#include "game/world/DataBlock.h"
#include "tests/game/TemplateWorld.h"

using engine::Bounds2D;
using engine::Camera;
using engine::Collider2D;
using engine::Color;
using engine::GameObject;
using engine::Instantiate;
using engine::LayerCollisionMatrix;
using engine::Layers;
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Renderer;
using engine::Resources;
using engine::Vec2;
using engine::Vec3;

namespace {

std::string CrowdPath(int map) {
    return "Human/HumanInMap/HumanInMap" + std::to_string(map);
}

// The box around every solid collider below `root`.
Bounds2D SolidBounds(GameObject* root) {
    Bounds2D box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (auto* c : root->GetComponentsInChildren<Collider2D>()) {
        if (c->isTrigger()) continue;
        Bounds2D b = c->bounds();
        box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
        box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
    }
    return box;
}

class HumanPlacementTest : public TemplateWorld, public ::testing::WithParamInterface<int> {
protected:
    // The map's blocks where the loader puts them, standing still: only their shapes matter.
    void BuildMap(int map) {
        auto text = Resources::Text("MapJson/map" + std::to_string(map));
        ASSERT_TRUE(text);
        auto data = SaveData::Parse(*text, "map");
        ASSERT_TRUE(data);
        GameObject* town = GameObject::Create("town");
        for (const JsonBlock& b : data->jsonBlocks) {
            // Rooms' back walls are pictures: no one stands on them or in them.
            if (ParseEnum<BackWallKind>(b.iD)) continue;
            auto kind = ParseEnum<NodeID>(b.iD);
            ASSERT_TRUE(kind) << b.objName;
            GameObject* block = Instantiate(DataBlock::blocksPrefabsPath().at(*kind),
                                            {b.pos.x, b.pos.y, 0}, b.rot, town);
            ASSERT_NE(block, nullptr) << b.objName;
            block->SetLocalScale(b.scale);
        }
        Ground();
    }

    static bool Solid(const Collider2D* c) { return c && !c->isTrigger(); }

    // Everyone of the crowd on their feet, free or caged; the seated sit instead.
    static std::vector<GameObject*> Standing(GameObject* crowd) {
        std::vector<GameObject*> people;
        for (HumanControl* h : crowd->GetComponentsInChildren<HumanControl>(true))
            if (!h->gameObject()->GetComponentInParent<HumanInChair>())
                people.push_back(h->gameObject());
        return people;
    }
    // The crowd's people as the template lists them, however deep (in a cage's holder, on a
    // seat), with what they stand in.
    static void EachHuman(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& fn) {
        for (const auto& child : node.value("children", nlohmann::json::array())) {
            if (child.value("base", "") == "Human/Human") fn(child);
            EachHuman(child, fn);
        }
    }
};

}  // namespace

// Every person of a map stands with both feet on a floor or the street, and no part of them
// starts inside a wall, a piece of furniture or anything else they would collide with.
TEST_P(HumanPlacementTest, EveryPersonStandsOnAFloorAndInsideNothing) {
    const int map = GetParam();
    BuildMap(map);
    GameObject* crowd = Instantiate(CrowdPath(map));
    ASSERT_NE(crowd, nullptr);
    ASSERT_FALSE(Standing(crowd).empty());

    const int human = Layers::NameToLayer(TagAndLayerHolder::humanLayerMask);
    const int obstacles = static_cast<int>(LayerCollisionMatrix::Mask(human));
    const int floors = Layers::GetMask(
        {TagAndLayerHolder::building1LayerMask, TagAndLayerHolder::building2LayerMask, "ground"});
    for (GameObject* person : Standing(crowd)) {
        SCOPED_TRACE(person->name());
        Bounds2D body = SolidBounds(person);
        ASSERT_GT(body.size().y, 2) << "a whole person";
        constexpr float kSkin = 0.02f;
        for (Collider2D* c : Physics2D::OverlapBoxAll(
                 body.center(), body.size() - Vec2{2 * kSkin, 2 * kSkin}, 0, obstacles))
            EXPECT_FALSE(Solid(c)) << "inside " << c->gameObject()->name();

        // The middle of each sole rests on something: a narrow box, as slabs laid edge to
        // edge leave a hairline between their shapes that a ray may slip through.
        for (const char* foot : {"Foot1", "Foot2"}) {
            Bounds2D sole = SolidBounds(HelperFuction::FindFirstChildWithName(person, foot));
            RaycastHit2D hit = Physics2D::BoxCast({sole.center().x, sole.min.y + 0.02f},
                                                  {0.1f, 0.02f}, 0, {0, -1}, 0.1f, floors);
            EXPECT_TRUE(Solid(hit.collider)) << foot << " over nothing at x " << sole.center().x;
        }
    }
}

// The seated sit on a chair, inside no wall; the vehicles that drive off stand on their
// wheels on the street with nothing of the town ahead of them.
TEST_P(HumanPlacementTest, SeatedOnChairsAndDriversOnAnOpenRoad) {
    const int map = GetParam();
    BuildMap(map);
    GameObject* crowd = Instantiate(CrowdPath(map));
    ASSERT_NE(crowd, nullptr);
    const int chairs = Layers::GetMask({TagAndLayerHolder::decorateLayerMask});
    const int walls = Layers::GetMask(
        {TagAndLayerHolder::building1LayerMask, TagAndLayerHolder::building2LayerMask});
    for (HumanInChair* seat : crowd->GetComponentsInChildren<HumanInChair>(true)) {
        SCOPED_TRACE(seat->gameObject()->name());
        GameObject* hips = HelperFuction::FindFirstChildWithName(seat->gameObject(), "Low_Body");
        ASSERT_NE(hips, nullptr);
        EXPECT_TRUE(Physics2D::OverlapCircle(hips->position().xy(), HumanInChair::kChairReach, chairs))
            << "no chair under the hips";
        Bounds2D body = SolidBounds(seat->gameObject());
        // Less a skin: the feet rest on the floor.
        for (Collider2D* c : Physics2D::OverlapBoxAll(body.center(), body.size() - Vec2{0.04f, 0.04f}, 0, walls))
            ADD_FAILURE() << "inside " << c->gameObject()->name();
    }

    const auto drivers = crowd->GetComponentsInChildren<VehicleControl>(true);
    ASSERT_EQ(drivers.size(), 1u);
    for (VehicleControl* v : drivers) {
        SCOPED_TRACE(v->gameObject()->name());
        EXPECT_TRUE(v->isMove);
        Bounds2D body = SolidBounds(v->gameObject());
        EXPECT_NEAR(body.min.y, kGroundY, 0.05) << "on its wheels on the street";
        const Vec2 road{body.max.x + 100, body.center().y}, size{200, body.size().y};
        EXPECT_TRUE(Physics2D::OverlapBoxAll(road, size, 0, walls).empty()) << "the road ahead";
    }
}

// Crowds of five to forty, and in each some who never walk and some who start turned round.
TEST_P(HumanPlacementTest, CrowdIsAGroupOfHumansSomeStillSomeTurned) {
    auto text = Resources::Text(CrowdPath(GetParam()));
    ASSERT_TRUE(text);
    auto crowd = nlohmann::json::parse(*text);
    EXPECT_FALSE(crowd.contains("position")) << "the group's root stays at the origin";
    int people = 0, still = 0, turned = 0;
    EachHuman(crowd, [&](const nlohmann::json& p) {
        ++people;
        for (const auto& c : p.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "HumanControl") {
                still += c.value("dontWalk", false);
                turned += c.value("flipInStart", false);
            }
    });
    EXPECT_GE(people, 5);
    EXPECT_LE(people, 40);
    EXPECT_GT(still, 0);
    EXPECT_GT(turned, 0);
    EXPECT_LT(still, people) << "someone walks";
}

// The people seen close up among their map's blocks, around someone upstairs where there is
// such a one: each head is drawn. With BORVALE_LOOK_DIR set the frame is kept there as
// crowd_map<n>.png for a person to look at.
TEST_P(HumanPlacementTest, PeopleShowAmongTheirBlocksOnAFrame) {
    const int map = GetParam();
    BuildMap(map);
    GameObject* crowd = Instantiate(CrowdPath(map));
    ASSERT_NE(crowd, nullptr);
    const std::vector<GameObject*> people = Standing(crowd);
    ASSERT_FALSE(people.empty());
    GameObject* focus = people.front();
    for (GameObject* person : people)
        if (person->position().y > focus->position().y) focus = person;

    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_TRUE(renderer);
    GameObject* cam = GameObject::Create("cam");
    cam->SetPosition({focus->position().x, focus->position().y, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(7);
    const Color sky(0.56f, 0.72f, 0.86f);
    camera->SetBackgroundColor(sky);
    renderer->RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    if (const char* dir = std::getenv("BORVALE_LOOK_DIR")) {
        EXPECT_TRUE(renderer->Capture(
            (std::filesystem::path(dir) / ("crowd_map" + std::to_string(map) + ".png")).string()));
    }

    int seen = 0;
    for (GameObject* person : people) {
        Vec3 head = camera->WorldToScreenPoint(person->position());
        int x = int(head.x), y = h - 1 - int(head.y);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        ++seen;
        uint32_t p = px[size_t(y) * w + x];
        int dr = int(p & 255) - int(sky.r * 255), dg = int(p >> 8 & 255) - int(sky.g * 255),
            db = int(p >> 16 & 255) - int(sky.b * 255);
        EXPECT_GT(std::abs(dr) + std::abs(dg) + std::abs(db), 40) << person->name();
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, HumanPlacementTest,
                         ::testing::Range(1, MapManager::MAX_MAP_INDEX + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map" + std::to_string(info.param);
                         });
