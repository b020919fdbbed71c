// Cages on blocks of our making: what holds their people and vehicles in and what lets them
// out, with the game's own cage and human templates.

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/people/HumanCage.h"
#include "game/people/ICageOccupant.h"
#include "game/people/VehicleCage.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

// A plain body held by a vehicle cage: kinematic while caged, as a vehicle's parts are.
class HeldBody : public engine::Behaviour, public ICageOccupant {
public:
    const char* TypeName() const override { return "HeldBody"; }
    void OutCage() override {
        // The guard gives a second call no effect and stops a callback of outCage from releasing
        // the body again, as caged is already false when Raise runs. The body is dynamic by then
        // too, so callbacks see it free.
        if (!caged) return;
        caged = false;
        ++released;
        gameObject()->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Dynamic);
        outCage.Raise();
    }
    bool IsInCage() const override { return caged; }
    CallbackList& OutCageAction() override { return outCage; }

    bool caged = true;
    int released = 0;
    CallbackList outCage;
};

class CageRulesTest : public HumanTest {
protected:
    // A resting slab of building blocks whose top runs through y = 0, as a floor of a town,
    // on a floor of its own.
    engine::Rigidbody2D* Slab(float x, float width) {
        // Half a unit thick and centred at -0.25, the slab spans y from -0.5 to 0 and rests on
        // this floor, which reaches one unit further on each side.
        Floor({x, -0.5f}, width + 2);
        GameObject* g = GameObject::Create("slab");
        g->SetLayer(engine::Layers::NameToLayer("building1"));
        g->SetPosition({x, -0.25f, 0});
        auto* body = g->AddComponent<engine::Rigidbody2D>();
        body->SetMass(20);
        g->AddComponent<engine::BoxCollider2D>()->SetSize({width, 0.5f});
        // A cage opens when a support wakes or moves, so the slab has to start asleep.
        body->Sleep();
        return body;
    }

    // The game's cage at `at` (its floor 0.1 below), with a human standing at each x offset.
    HumanCage* Cage(Vec2 at, std::initializer_list<float> people) {
        GameObject* g = engine::Instantiate("Human/HumanCage", Vec3(at, 0), {});
        GameObject* holder = HelperFuction::FindFirstChildWithName(g, "HumanHolder");
        // People are added to the shared list and do not replace earlier ones, so a test that
        // builds several cages must clear it between them.
        for (float x : people) humans.push_back(Spawn({at.x + x, at.y}, holder));
        return g->GetComponent<HumanCage>();
    }

    bool OnLayer(HumanControl* h, const char* layer) const {
        // Every body part must be on the layer; one part left behind is enough for false.
        const int wanted = engine::Layers::NameToLayer(layer);
        for (auto& part : h->parts)
            if (part->gameObject()->layer() != wanted) return false;
        return true;
    }
    bool WallUp(const CageBase* cage) const { return cage->wallOfCage()->activeSelf(); }

    std::vector<HumanControl*> humans;
};

TEST_F(CageRulesTest, ACageStandingOnNoBlockHoldsNobody) {
    // This floor is 6 units down, too far to count as a support, yet it catches the people once
    // they have dropped below -3.
    Floor({0, -6}, 40);
    HumanCage* cage = Cage({0, 0}, {-1, 1});
    Frames(1);
    EXPECT_FALSE(cage->holds());
    EXPECT_FALSE(WallUp(cage));
    EXPECT_TRUE(cage->supports().empty());
    for (HumanControl* h : humans) {
        EXPECT_FALSE(h->isInCage);
        EXPECT_TRUE(OnLayer(h, "human"));
    }
    Seconds(3);
    for (HumanControl* h : humans) EXPECT_LT(HeadAt(h).y, -3) << "free, it fell to the floor below";
}

TEST_F(CageRulesTest, UndisturbedSupportsKeepThePeopleWalkingToAndFroInside) {
    engine::Rigidbody2D* slab = Slab(0, 12);
    HumanCage* cage = Cage({0, 0}, {-1.5f, 1.5f});
    Frames(1);
    ASSERT_TRUE(cage->holds());
    // Only the slab counts; the floor beneath it is not listed.
    ASSERT_EQ(cage->supports().size(), 1u);
    EXPECT_EQ(cage->supports()[0].get(), slab);
    for (HumanControl* h : humans) EXPECT_TRUE(OnLayer(h, "humanInCage"));

    // Starting from extremes lets the first reading replace both.
    float lowest = 1e9f, highest = -1e9f;
    int turns = 0;
    std::vector<bool> right;
    // Starting directions, so that only a change during the run counts as a turn.
    for (HumanControl* h : humans) right.push_back(h->isMoveToRight);
    for (int i = 0; i < int(20 / kFrame); ++i) {
        Frames(1);
        for (size_t k = 0; k < humans.size(); ++k) {
            lowest = std::min(lowest, HeadAt(humans[k]).x);
            highest = std::max(highest, HeadAt(humans[k]).x);
            if (humans[k]->isMoveToRight != right[k]) ++turns, right[k] = humans[k]->isMoveToRight;
        }
    }
    EXPECT_TRUE(cage->holds());
    EXPECT_TRUE(slab->IsSleeping()) << "caged people never touch the blocks";
    for (HumanControl* h : humans) {
        EXPECT_TRUE(h->isInCage);
        EXPECT_TRUE(Upright(h));
    }
    EXPECT_GT(lowest, -3) << "inside the wall";
    EXPECT_LT(highest, 3) << "inside the wall";
    // Two turns in total across both people, not two each.
    EXPECT_GE(turns, 2) << "they turned at the wall";
}

TEST_F(CageRulesTest, HurtingOnePersonOpensTheCageForEveryoneInIt) {
    Slab(0, 12);
    HumanCage* cage = Cage({0, 0}, {-1.5f, 0, 1.5f});
    Seconds(1);
    ASSERT_TRUE(cage->holds());
    int released = 0;
    // The callback is on one person and the damage goes to another, so it fires only if the cage
    // lets out more than the one who was hurt. Even 0.01 damage is enough to open it.
    humans[1]->outCageAction.Add([&] { ++released; });
    Part(humans[0], "Up_Leg1")->Damage(0.01f);
    EXPECT_FALSE(cage->holds());
    EXPECT_FALSE(WallUp(cage));
    // The wall was their floor: nobody may stay on the layer that passes through blocks.
    for (HumanControl* h : humans) EXPECT_TRUE(OnLayer(h, "human"));
    EXPECT_EQ(released, 1);
    // This person is already free, so hurting them must not raise the callback a second time.
    Part(humans[1], "Foot1")->Damage(0.01f);
    EXPECT_EQ(released, 1) << "a cage never closes again, nor lets out twice";
    Seconds(3);
    for (HumanControl* h : humans) EXPECT_GT(HeadAt(h).y, 1.5f) << "standing on the slab";
}

// Each case: what happens to the slab under the cage, and whether that opens it.
TEST_F(CageRulesTest, OpensWhenASupportMovesButNotWhenItIsGoneBeforeMoving) {
    struct Case {
        const char* name;
        void (*disturb)(engine::Rigidbody2D& slab);
        bool opens;
    };
    // Opening depends on motion, not on presence: a destroyed slab leaves the cage shut and the
    // person inside.
    const Case cases[] = {
        {"pushed", [](engine::Rigidbody2D& s) { s.SetVelocity({0, 4}); }, true},
        {"woken", [](engine::Rigidbody2D& s) { s.WakeUp(); }, true},
        {"destroyed", [](engine::Rigidbody2D& s) { GameObject::Destroy(s.gameObject()); }, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        humans.clear();
        engine::Rigidbody2D* slab = Slab(x, 12);
        HumanCage* cage = Cage({x, 0}, {0});
        Seconds(2);
        ASSERT_TRUE(cage->holds());
        c.disturb(*slab);
        // Each support is looked at once every 0.15 s.
        Seconds(0.5f);
        EXPECT_EQ(!cage->holds(), c.opens);
        EXPECT_EQ(!humans[0]->isInCage, c.opens);
        // Forty units on keeps each 14-wide floor clear of the one before.
        x += 40;
    }
}

TEST_F(CageRulesTest, AVehicleCageHoldsItsBodyUntilTheBlocksMoveOrTheVehicleLeaves) {
    struct Case {
        const char* name;
        bool byVehicle;  // the vehicle breaks and leaves, or its platform is pushed
    };
    float x = 0;
    for (const Case c : {Case{"platform pushed", false}, Case{"vehicle broken", true}}) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody2D* slab = Slab(x, 12);
        GameObject* g = engine::Instantiate("Human/VehicleCage", Vec3{x, 0, 0}, {});
        GameObject* car = GameObject::Create(
            "car", HelperFuction::FindFirstChildWithName(g, "VehicleHolder"));
        car->SetPosition({x, 1, 0});
        // Kinematic, so gravity leaves it hanging at y = 1; its box is 1.5 high, ends 0.25 above
        // the slab and cannot disturb it.
        car->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
        car->AddComponent<engine::BoxCollider2D>()->SetSize({4, 1.5f});
        car->SetLayer(engine::Layers::NameToLayer("vehicle"));
        auto* held = car->AddComponent<HeldBody>();
        auto* cage = g->GetComponent<VehicleCage>();
        Seconds(2);
        ASSERT_TRUE(cage->holds());
        EXPECT_NEAR(car->position().y, 1, 1e-4f) << "held still";
        // Two ways to the same end. When the vehicle leaves, OutCage raises the callback and the
        // cage has to follow; when the platform is pushed, the cage has to notice and release the
        // body.
        if (c.byVehicle)
            held->OutCage();
        else
            slab->SetVelocity({0, 3});
        Seconds(0.5f);
        EXPECT_FALSE(cage->holds());
        EXPECT_TRUE(cage->isHideCage);
        // Exactly one in both cases, since a cage that answers the callback with another OutCage
        // meets the guard in HeldBody.
        EXPECT_EQ(held->released, 1);
        EXPECT_EQ(car->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::BodyType::Dynamic);
        x += 40;
    }
}

}  // namespace
}  // namespace human_test
