// Cages and seats in the headless game on a built-in map: people caged on an upper floor pace
// inside their cage until a blast moves the floor under it, then walk out; a person seated on
// one of the map's chairs sits until a blast hurts them.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ExplodeCommand.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/people/HumanCage.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"
#include "game/world/GroundLayer.h"
#include "game/world/NodeID.h"
#include "tests/game/CrowdCounts.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using nlohmann::ordered_json;

constexpr int kMap = 1;
constexpr float kSoleDrop = 2.30f;

class CageScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
        OpenMap(kMap);
    }

    static GameObject* Map() { return MapManager::instance()->LoadFromFile.get(); }

    // Free floor across the room over a slab, where people walk.
    static float RoomOver(const engine::Bounds2D& box) {
        const Vec2 at{box.center().x, box.max.y + 1.5f};
        const int mask = TagAndLayerHolder::GetBuildingBlockLayer();
        float across = 0;
        for (float dx : {-1.0f, 1.0f}) {
            engine::RaycastHit2D hit = engine::Physics2D::Raycast(at, {dx, 0}, 30, mask);
            across += hit.collider ? hit.distance : 30;
        }
        return across;
    }

    // The lowest floor slab above the ground floor (a block lying flat, wider than it is tall)
    // in a room wide enough for the freed to walk out of the cage's stretch: a walker turns
    // 4 units short of a wall.
    static BlockBase* FirstFloor() {
        BlockBase* best = nullptr;
        float lowest = 1e9f;
        for (BlockBase* b : Blocks()) {
            auto* c = b->gameObject()->GetComponent<engine::Collider2D>();
            const auto box = c->bounds();
            const float bottom = box.min.y;
            if (box.size().x > 3 && box.size().y < 1 && bottom > GroundLayer::GetGroundYPos() + 2 &&
                bottom < lowest && RoomOver(box) >= 10)
                lowest = bottom, best = b;
        }
        return best;
    }

    // A cage as wide as the slab, standing on it, with a person at each x offset.
    static HumanCage* CageOn(BlockBase* slab, std::initializer_list<float> people) {
        const auto box = slab->gameObject()->GetComponent<engine::Collider2D>()->bounds();
        const Vec2 floor{(box.min.x + box.max.x) / 2, box.max.y};
        GameObject* cage = engine::Instantiate("Human/HumanCage", Vec3(floor, 0), {}, Map());
        const float half = box.size().x / 2 - 0.3f;
        HelperFuction::FindFirstChildWithName(cage, "wallOfCage")
            ->GetComponent<engine::EdgeCollider2D>()
            ->SetPoints({{-half, 3}, {-half, -0.1f}, {half, -0.1f}, {half, 3}});
        GameObject* holder = HelperFuction::FindFirstChildWithName(cage, "HumanHolder");
        for (float x : people)
            engine::Instantiate("Human/Human", Vec3{floor.x + x, floor.y + kSoleDrop, 0}, {},
                                holder);
        return cage->GetComponent<HumanCage>();
    }

    // A person seated on the first chair of the map that nobody of its crowd sits on, facing
    // the way the chair does.
    static HumanInChair* SeatOnAChair() {
        const auto taken = Map()->GetComponentsInChildren<HumanInChair>();
        for (BlockBase* b : Blocks())
            if (b->ID == NodeID::WoodenChairs &&
                std::none_of(taken.begin(), taken.end(), [&](HumanInChair* s) {
                    return s->chairRb2 && s->chairRb2->gameObject() == b->gameObject();
                })) {
                GameObject* chair = b->gameObject();
                const auto box = chair->GetComponent<engine::Collider2D>()->bounds();
                GameObject* seat = engine::Instantiate(
                    "Human/HumanInChair", Vec3{chair->position().x, box.min.y, 0}, {}, Map());
                seat->SetLocalScale({chair->localScale().x, 1, 1});
                return seat->GetComponent<HumanInChair>();
            }
        return nullptr;
    }

    static std::string Explode(Vec2 at, const std::string& more = "") {
        return "{\"explode\": {\"at\": " + Point(at.x, at.y) + more + "}}";
    }
};

TEST_F(CageScenarioTest, CagedPeoplePaceInsideUntilABlastMovesTheirFloorThenWalkOut) {
    BlockBase* slab = FirstFloor();
    ASSERT_NE(slab, nullptr);
    HumanCage* cage = CageOn(slab, {-1, 1});
    const float cageX = cage->gameObject()->position().x;
    const auto box = slab->gameObject()->GetComponent<engine::Collider2D>()->bounds();

    auto held = Run("{\"wait\": 15}");
    // Beside the cages of the map's own crowd.
    const CrowdCounts crowd = CrowdCounts::Of(kMap);
    EXPECT_EQ(held["cages"]["total"], crowd.cages + 1);
    EXPECT_EQ(held["cages"]["holding"], crowd.cages + 1);
    EXPECT_EQ(held["cages"]["caged"], crowd.caged + 2);
    for (HumanControl* h : cage->humanControl()) {
        EXPECT_LT(std::abs(h->gameObject()->position().x - cageX), box.size().x / 2);
        EXPECT_GT(h->gameObject()->position().y, box.max.y + 1.5f) << "standing on the floor";
    }

    // A heavy blast in the ground floor's wall under the cage, off to one side: the welds of
    // a standing building carry many times its weight, and a single rocket only cracks it.
    auto opened = Run(Explode({box.min.x + 0.3f, box.min.y - 2},
                              ", \"damage\": [150, 160], \"count\": 8") +
                      "\n{\"wait\": 12}");
    EXPECT_FALSE(cage->holds());
    for (HumanControl* h : cage->humanControl()) EXPECT_FALSE(h->isInCage);
    EXPECT_GE(opened["cages"]["released"], 2);
    int outside = 0;
    for (HumanControl* h : cage->humanControl())
        outside += std::abs(h->gameObject()->position().x - cageX) > box.size().x / 2 ||
                   h->gameObject()->position().y < box.min.y;
    EXPECT_GE(outside, 1) << "free, they are no longer kept on their floor's stretch";
}

TEST_F(CageScenarioTest, ASeatedPersonSitsUntilABlastHurtsThem) {
    HumanInChair* seat = SeatOnAChair();
    ASSERT_NE(seat, nullptr);
    auto sitting = Run("{\"wait\": 20}");
    const int seats = CrowdCounts::Of(kMap).seated + 1;
    EXPECT_EQ(sitting["seats"]["total"], seats);
    EXPECT_EQ(sitting["seats"]["seated"], seats);
    EXPECT_EQ(sitting["seats"]["hurt"], 0);

    const Vec2 hips = HelperFuction::FindFirstChildWithName(seat->gameObject(), "Low_Body")
                          ->position()
                          .xy();
    auto hit = Run(Explode(hips + Vec2{1.2f, 0.5f}) + "\n{\"wait\": 3}");
    EXPECT_GE(hit["seats"]["hurt"], 1);
    EXPECT_FALSE(seat->IsSeated());
}

}  // namespace
