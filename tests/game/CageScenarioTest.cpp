// The cages and seats of a built-in map's crowd in the headless game: people caged on an upper
// floor pace inside their cage until a blast moves the floor under it, then walk out; a
// person seated on one of the map's chairs sits until a blast hurts them.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ExplodeCommand.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/HelperFuction.h"
#include "game/people/HumanCage.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"
#include "tests/game/CrowdCounts.h"
#include "tests/game/SkillScenarioKit.h"

namespace {

using engine::Vec2;
using nlohmann::ordered_json;

class CageScenarioTest : public SkillScenarioTest {
protected:
    void SetUp() override {
        SkillScenarioTest::SetUp();
        RegisterExplodeCommand();
        const int map = CrowdCounts::FirstMapWithCageAndSeat();
        ASSERT_GE(map, 0) << "no map has a cage and a seat";
        OpenMap(map);
    }

    template <class T>
    static std::vector<T*> OnTheMap() {
        return MapManager::instance()->LoadFromFile->GetComponentsInChildren<T>();
    }
    // The collider box of the floor the cage stands on.
    static engine::Bounds2D FloorUnder(HumanCage* cage) {
        engine::Bounds2D box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto& body : cage->supports())
            for (engine::Collider2D* c : body->attachedColliders()) {
                const engine::Bounds2D b = c->bounds();
                box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y)};
                box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y)};
            }
        return box;
    }
    // A heavy blast that reaches everything within its radius, not only the first four: the
    // welds of a standing building carry many times its weight, and a single rocket only
    // cracks it.
    static std::string Explode(Vec2 at) {
        return "{\"explode\": {\"at\": " + Point(at.x, at.y) +
               ", \"damage\": [150, 160], \"count\": 30}}";
    }
};

TEST_F(CageScenarioTest, CagedPeoplePaceInsideUntilABlastMovesTheirFloorThenWalkOut) {
    auto held = Run("{\"wait\": 15}");
    ASSERT_GE(held["cages"]["total"], 1);
    EXPECT_EQ(held["cages"]["holding"], held["cages"]["total"]);
    HumanCage* cage = OnTheMap<HumanCage>().at(0);
    ASSERT_FALSE(cage->humanControl().empty());
    ASSERT_FALSE(cage->supports().empty());
    const engine::Bounds2D floor = FloorUnder(cage);
    const float cageX = cage->gameObject()->position().x;
    const float cageY = cage->gameObject()->position().y;
    for (HumanControl* h : cage->humanControl()) {
        EXPECT_TRUE(h->isInCage);
        EXPECT_GT(h->gameObject()->position().y, cageY + 1.5f) << "standing on its floor";
        EXPECT_LT(std::abs(h->gameObject()->position().x - cageX), floor.size().x / 2)
            << "pacing its own floor";
    }

    // A rocket into the storey under the cage, at one end of its floor.
    auto opened = Run(Explode({floor.min.x + 0.5f, cageY - 2}) + "\n{\"wait\": 12}");
    EXPECT_FALSE(cage->holds());
    for (HumanControl* h : cage->humanControl()) EXPECT_FALSE(h->isInCage);
    EXPECT_LT(opened["cages"]["holding"], held["cages"]["holding"]);
    float farthest = 0;
    for (HumanControl* h : cage->humanControl())
        farthest = std::max(farthest, std::abs(h->gameObject()->position().x - cageX));
    EXPECT_GT(farthest, 0.5f) << "free, they moved off";
}

TEST_F(CageScenarioTest, ASeatedPersonSitsUntilABlastHurtsThem) {
    auto sitting = Run("{\"wait\": 20}");
    ASSERT_GE(sitting["seats"]["total"], 1);
    EXPECT_EQ(sitting["seats"]["seated"], sitting["seats"]["total"]);
    EXPECT_EQ(sitting["seats"]["hurt"], 0);

    HumanInChair* seat = OnTheMap<HumanInChair>().at(0);
    const Vec2 hips = HelperFuction::FindFirstChildWithName(seat->gameObject(), "Low_Body")
                          ->position()
                          .xy();
    auto hit = Run(Explode(hips + Vec2{0.8f, 0.3f}) + "\n{\"wait\": 3}");
    EXPECT_GE(hit["seats"]["hurt"], 1);
    EXPECT_FALSE(seat->IsSeated());
}

}  // namespace
