#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
#include "game/world/DataBlock.h"
#include "tests/game/TemplateWorld.h"

using namespace engine;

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
            // A room's back wall has no body: nobody stands on it or in it.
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
};

}  // namespace

// Every person of a map stands with both feet on a floor or the street, and no part of them
// starts inside a wall, a piece of furniture or anything else they would collide with.
TEST_P(HumanPlacementTest, EveryPersonStandsOnAFloorAndInsideNothing) {
    const int map = GetParam();
    BuildMap(map);
    GameObject* crowd = Instantiate(CrowdPath(map));
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->childCount(), 0u);

    const int human = Layers::NameToLayer(TagAndLayerHolder::humanLayerMask);
    const int obstacles = static_cast<int>(LayerCollisionMatrix::Mask(human));
    const int floors = Layers::GetMask(
        {TagAndLayerHolder::building1LayerMask, TagAndLayerHolder::building2LayerMask, "ground"});
    for (size_t i = 0; i < crowd->childCount(); ++i) {
        GameObject* person = crowd->GetChild(i);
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

// Crowds of five to forty, and in each some who never walk and some who start turned round.
TEST_P(HumanPlacementTest, CrowdIsAGroupOfHumansSomeStillSomeTurned) {
    auto text = Resources::Text(CrowdPath(GetParam()));
    ASSERT_TRUE(text);
    auto crowd = nlohmann::json::parse(*text);
    EXPECT_FALSE(crowd.contains("position")) << "the group's root stays at the origin";
    const auto& people = crowd.at("children");
    EXPECT_GE(people.size(), 5u);
    EXPECT_LE(people.size(), 40u);
    int still = 0, turned = 0;
    for (const auto& p : people) {
        EXPECT_EQ(p.value("base", ""), "Human/Human");
        for (const auto& c : p.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "HumanControl") {
                still += c.value("dontWalk", false);
                turned += c.value("flipInStart", false);
            }
    }
    EXPECT_GT(still, 0);
    EXPECT_GT(turned, 0);
    EXPECT_LT(still, static_cast<int>(people.size())) << "someone walks";
}

// The people seen close up among their map's blocks, around someone upstairs where there is
// such a one: each head is drawn. With BORVALE_LOOK_DIR set the frame is kept there as
// crowd_map<n>.png for a person to look at.
TEST_P(HumanPlacementTest, PeopleShowAmongTheirBlocksOnAFrame) {
    const int map = GetParam();
    BuildMap(map);
    GameObject* crowd = Instantiate(CrowdPath(map));
    ASSERT_NE(crowd, nullptr);
    ASSERT_GT(crowd->childCount(), 0u);
    GameObject* focus = crowd->GetChild(0);
    for (size_t i = 0; i < crowd->childCount(); ++i)
        if (crowd->GetChild(i)->position().y > focus->position().y) focus = crowd->GetChild(i);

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
    for (size_t i = 0; i < crowd->childCount(); ++i) {
        Vec3 head = camera->WorldToScreenPoint(crowd->GetChild(i)->position());
        int x = int(head.x), y = h - 1 - int(head.y);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        ++seen;
        uint32_t p = px[size_t(y) * w + x];
        int dr = int(p & 255) - int(sky.r * 255), dg = int(p >> 8 & 255) - int(sky.g * 255),
            db = int(p >> 16 & 255) - int(sky.b * 255);
        EXPECT_GT(std::abs(dr) + std::abs(dg) + std::abs(db), 40) << crowd->GetChild(i)->name();
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, HumanPlacementTest,
                         ::testing::Range(1, MapManager::MAX_MAP_INDEX + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map" + std::to_string(info.param);
                         });
