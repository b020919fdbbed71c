// The rules a human lives by: when it may turn, what fire does to a limb, what a broken joint
// takes away, how a teleport is limited, and that death stops everything for good.

#include <vector>

#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/game/HumanTestKit.h"

namespace human_test {
namespace {

using engine::ConstantForce2D;

// Drives a human spawned from the game's template through calls such as Flip, Damage, Teleport and
// OnJointBreak2D, then reads back its public state, its constant forces and its joints. SetUp puts
// it on a wide floor and lets half a second pass, so a test starts from a human that has had time
// to settle. Time moves only through Frames, Seconds and Land; calls made with none of these
// between them share one instant, which the cooldown and teleport tests rely on. Some tests
// backdate the human's time stamps instead of waiting.
class HumanRulesTest : public HumanTest {
protected:
    void SetUp() override {
        Floor({0, 0}, 400);
        human = Spawn({0, 0});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use human
        // without checking it again.
        ASSERT_NE(human, nullptr);
        Seconds(0.5f);
    }

    std::vector<ConstantForce2D*> Forces() const {
        return {human->head.get(),    human->upLeg1.get(),  human->upLeg2.get(),
                human->midLeg1.get(), human->midLeg2.get(), human->Foot1.get(),
                human->Foot2.get()};
    }
    // Compares with exact zero, so a force that has merely become small still counts as driving
    // the limb.
    bool AllForcesZero() const {
        for (ConstantForce2D* f : Forces())
            if (f->force().x != 0 || f->force().y != 0 || f->torque() != 0) return false;
        return true;
    }
    // Until a physics step found the feet on the ground (a first touch may bounce off).
    bool Land(HumanControl* h) {
        // Gives up after 300 frames, 5 seconds of game time, so a human that never lands fails the
        // test instead of hanging it.
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            if (h->totalFootCollision > 0 && !h->inAir) return true;
        }
        return false;
    }

    HumanControl* human = nullptr;
};

TEST_F(HumanRulesTest, FindsItsLimbsForcesAndJointsWhenCreated) {
    // Fourteen parts hang together by thirteen joints, since the head is the root and has no joint
    // to a parent. Later tests count on parts.front() being that head.
    EXPECT_EQ(human->parts.size(), 14u);
    EXPECT_EQ(human->partsHj.size(), 13u);
    EXPECT_EQ(human->parts.front()->bodyType, ::BodyType::head);
    for (ConstantForce2D* f : Forces()) EXPECT_NE(f, nullptr);
    EXPECT_GT(human->headForce.y, 0);
    for (auto& part : human->parts) EXPECT_EQ(part->humanControl.get(), human);
}

// Each case: what happened before (seconds ago), whether a turn is then allowed.
TEST_F(HumanRulesTest, TurnsOnlyWhenTheLastTurnAndTheLastDamageAreLongEnoughAgo) {
    struct Case {
        const char* name;
        float turnedAgo;   // < 0: never turned
        float damagedAgo;  // < 0: never hurt
        bool turns;
    } cases[] = {
        {"first turn", -1, -1, true},
        {"second turn too soon", 1.5f, -1, false},
        {"second turn after 1.75 s", 1.8f, -1, true},
        {"hurt 2.5 s ago", -1, 2.5f, false},
        {"hurt 3.1 s ago", -1, 3.1f, true},
    };
    // The cases share one human, so its facing carries over from case to case and each result is
    // judged against the state just before Flip. Both time stamps are overwritten every round,
    // which keeps an earlier turn from deciding a later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float now = engine::Time::time;
        human->lastTimeFlip = c.turnedAgo < 0 ? HumanControl::kNever : now - c.turnedAgo;
        human->lastTimeGetDame = c.damagedAgo < 0 ? HumanControl::kNever : now - c.damagedAgo;
        const bool wasRight = human->isMoveToRight;
        const float scaleX = human->gameObject()->localScale().x;
        auto* hip = Limb(human, "Up_Leg1")->GetComponent<engine::HingeJoint2D>();
        const engine::JointAngleLimits2D limits = hip->limits();
        human->Flip();
        EXPECT_EQ(human->isMoveToRight != wasRight, c.turns);
        EXPECT_EQ(human->gameObject()->localScale().x == -scaleX, c.turns);
        // A turn mirrors the joint by negating each limit in place, without swapping them: limits
        // of -20 and 30 would become 20 and -30.
        EXPECT_EQ(hip->limits().min == -limits.min && hip->limits().max == -limits.max, c.turns);
        Seconds(0.1f);
    }
}

TEST_F(HumanRulesTest, AnyDamageToALimbBlocksTurningForThreeSeconds) {
    // The foot takes the hit but the whole human is barred from turning. The two waits add up to
    // 3.1 seconds, so the same call is refused at 2.8 and accepted just past 3.
    Part(human, "Foot2")->Damage(0.01f);
    Seconds(2.8f);
    human->Flip();
    EXPECT_FALSE(human->isMoveToRight);
    Seconds(0.3f);
    human->Flip();
    EXPECT_TRUE(human->isMoveToRight);
}

TEST_F(HumanRulesTest, FireHurtsALimbEightTimesTheAmount) {
    for (const char* limb : {"Human", "Up_Body", "Foot1"}) {
        // The head sits on the template's root object rather than on a named child, so it is taken
        // from the parts list.
        HumanPart* part =
            limb == std::string("Human") ? human->parts.front().get() : Part(human, limb);
        const float before = part->health();
        part->IDamageByFire(2);
        EXPECT_FLOAT_EQ(before - part->health(), 16) << limb;
    }
    // Exact equality holds because no frame has run since the burns.
    EXPECT_EQ(human->lastTimeGetDameByFire, engine::Time::time);
    EXPECT_FALSE(human->isDead);
    Part(human, "Low_Arm1")->IDamageByFire(20);  // 160 is past any limb's health
    EXPECT_TRUE(human->isDead);
}

TEST_F(HumanRulesTest, ABrokenJointKillsTheHumanAndTheHeadNeverVanishes) {
    // Across many draws: the head stays every time, another limb goes about half the time.
    int vanished = 0;
    for (int i = 0; i < 16; ++i) {
        HumanControl* h = Spawn({10.0f + 3 * i, 0});
        HumanPart* head = h->parts.front().get();
        // The break is reported by hand, without a physics step, so only the handler's own effect
        // is measured.
        head->OnJointBreak2D(*Limb(h, "Up_Body")->GetComponent<engine::HingeJoint2D>());
        EXPECT_TRUE(head->gameObject()->activeSelf());
        EXPECT_TRUE(h->isDead);
        HumanPart* arm = Part(h, "Low_Arm2");
        arm->OnJointBreak2D(*arm->hj2());
        vanished += !arm->gameObject()->activeSelf();
    }
    // Between 3 and 13 of the 16 arms may vanish. An even chance stays inside that range more than
    // 99 times in 100, and the fixture's fixed random seed keeps the draws repeatable.
    EXPECT_GT(vanished, 2);
    EXPECT_LT(vanished, 14);
}

TEST_F(HumanRulesTest, AJointThatBreaksUnderLoadLetsTheLimbGo) {
    HumanPart* arm = Part(human, "Low_Arm1");
    // With so low a limit the ordinary load on the arm snaps the joint, so here the break comes
    // from the physics step itself.
    arm->hj2()->SetBreakForce(1e-4f);
    Seconds(0.1f);
    EXPECT_TRUE(human->isDead);
    EXPECT_TRUE(arm->isDead);
    EXPECT_TRUE(arm->isLoose());
    EXPECT_FALSE(Part(human, "Low_Arm2")->isLoose());
}

TEST_F(HumanRulesTest, ADeadHumanIsNeverDrivenAgain) {
    Seconds(3);  // walking by now
    ASSERT_TRUE(human->isWalking());
    Part(human, "Up_Leg1")->Damage(1000);
    ASSERT_TRUE(human->isDead);
    EXPECT_TRUE(AllForcesZero());
    EXPECT_FALSE(human->isWalking());

    // Lifted and dropped: no landing restores its forces; no turn, no teleport, no walk.
    human->gameObject()->SetPosition(human->gameObject()->position() + Vec3{0, 3, 0});
    const bool right = human->isMoveToRight;
    // Clears the damage stamp so that the three-second rule cannot be what refuses the turn; only
    // death is left to do it.
    human->lastTimeGetDame = HumanControl::kNever;
    human->Flip();
    Seconds(4);
    EXPECT_TRUE(AllForcesZero());
    EXPECT_FALSE(human->isWalking());
    EXPECT_EQ(human->isMoveToRight, right);
    // No frame runs between the two readings, so any shift of the head would come from Teleport.
    const Vec2 at = HeadAt(human);
    human->Teleport({50, 5});
    EXPECT_LE(Vec2::Distance(HeadAt(human), at), 1e-3f);
}

TEST_F(HumanRulesTest, TeleportsAtMostOnceIn50Milliseconds) {
    // Two limbs in the same instant, as a gate touching both: one move.
    Part(human, "Foot1")->ITeleport({20, 5});
    EXPECT_EQ(HeadAt(human), Vec2(20, 5));
    Part(human, "Up_Body")->ITeleport({30, 5});
    EXPECT_EQ(HeadAt(human), Vec2(20, 5));
    Frames(2);  // 33 ms
    human->Teleport({40, 5});
    EXPECT_NE(HeadAt(human).x, 40);
    Frames(2);  // 67 ms
    // Now 67 ms after the accepted move but only 33 ms after the refused one, so this passes only
    // if a refused teleport does not restart the wait.
    human->Teleport({40, 5});
    EXPECT_EQ(HeadAt(human), Vec2(40, 5));
    EXPECT_NEAR(Limb(human, "Foot1")->position().y, 5 - kSoleDrop, 0.3f) << "the limbs came along";
}

TEST_F(HumanRulesTest, LeavingTheGroundZeroesEveryForceAndLandingRestoresHeadAndFeet) {
    Seconds(3);
    ASSERT_GT(human->totalFootCollision, 0);
    human->gameObject()->SetPosition(human->gameObject()->position() + Vec3{0, 1.5f, 0});
    // A few steps are needed for physics to notice that the feet have lost contact.
    Frames(3);
    ASSERT_EQ(human->totalFootCollision, 0);
    EXPECT_TRUE(human->inAir);
    EXPECT_TRUE(AllForcesZero());

    ASSERT_TRUE(Land(human));
    ASSERT_FALSE(human->isDead);
    EXPECT_EQ(human->head->force(), human->headForce);
    // The feet stand again unless a half-stride has rewritten them since.
    const std::vector<float> footValues = {human->footForce1, human->footForce2,
                                           HumanControl::kPlantedFootFactor * human->footForce1};
    // A walking human may already have changed its feet, so each may hold any one of the three
    // values, matched exactly.
    for (ConstantForce2D* foot : {human->Foot1.get(), human->Foot2.get()})
        EXPECT_NE(std::find(footValues.begin(), footValues.end(), foot->force().y),
                  footValues.end());
}

TEST_F(HumanRulesTest, CreatedInTheAirItWaitsForItsFeetThenStands) {
    HumanControl* h = Spawn({30, 1.5f});
    h->gameObject()->SetActive(false);
    // Set while the human is inactive, so the flag is in place before it is activated again.
    h->dontWalk = true;
    h->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(h->inAir);
    // Wipes the head force by hand, so finding headForce afterwards proves that landing put it
    // back.
    h->head->SetForce({});
    ASSERT_TRUE(Land(h));
    ASSERT_FALSE(h->isDead);
    EXPECT_EQ(h->head->force(), h->headForce);
    EXPECT_EQ(h->Foot1->force(), Vec2(0, h->footForce1));
    EXPECT_EQ(h->Foot2->force(), Vec2(0, h->footForce1));
}

TEST_F(HumanRulesTest, AHumanThatDoesNotWalkNeverWalksNorTurnsByItself) {
    human->gameObject()->SetActive(false);
    human->dontWalk = true;
    human->gameObject()->SetActive(true);
    // The wall stands on the side the human faces, where a walking one would have cause to turn.
    Wall(-3, 0);
    Seconds(8);
    EXPECT_FALSE(human->isWalking());
    EXPECT_FALSE(human->isMoveToRight);
    EXPECT_EQ(human->upLeg1->torque(), 0);
}

TEST_F(HumanRulesTest, DamageReleasesACagedHumanOnceWithItsCallbacks) {
    human->InCage();
    const int caged = engine::Layers::NameToLayer("humanInCage");
    for (auto& part : human->parts) EXPECT_EQ(part->gameObject()->layer(), caged);
    int released = 0;
    human->outCageAction.Add([&] { ++released; });
    Part(human, "Low_Arm2")->Damage(0.001f);
    // The second hit finds the human already free, so the callback count must stay at one.
    Part(human, "Low_Arm2")->Damage(0.001f);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(human->isInCage);
    const int free = engine::Layers::NameToLayer("human");
    for (auto& part : human->parts) EXPECT_EQ(part->gameObject()->layer(), free);
}

}  // namespace
}  // namespace human_test
