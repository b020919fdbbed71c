/*
 * Checks the life of a particle system over time: rate and burst emission, particle lifetimes,
 * play, stop and clear, children, activation, start delay, simulation space, gravity and drag.
 * Make returns a system on an inactive object, the test adjusts the settings, and SetActive(true)
 * then starts it unless playOnAwake is off. Run advances the engine in fixed frames, so the
 * expected counts follow from rate, burst times and lifetimes.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/FrameStep.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Built inactive so that the settings are in place before it plays on activation.
    ParticleSystem* Make(GameObject* parent = nullptr) {
        // The defaults isolate what a test measures: a lifetime of 10 outlasts the runs that keep
        // it, zero speed keeps particles in place, and zero rate leaves emission to what the test
        // adds. The caller has to activate the object itself.
        GameObject* g = GameObject::Create("fx", parent);
        g->SetActive(false);
        ParticleSystem* ps = g->AddComponent<ParticleSystem>();
        ps->main().startLifetime = 10;
        ps->main().startSpeed = 0;
        ps->emission().rateOverTime = 0;
        return ps;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that comes out just under an
        // integer does not lose a frame.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
};

TEST_F(ParticleSystemTest, RateEmitsPerSecondUpToTheMaximum) {
    ParticleSystem* ps = Make();
    ps->emission().rateOverTime = 30;
    ps->gameObject()->SetActive(true);
    Run(1);
    // One particle either way is allowed, because the last one may fall on either side of the
    // frame boundary.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    Run(1);
    EXPECT_NEAR(ps->particleCount(), 60, 1);

    ps->SetMaxParticles(70);
    Run(2);
    // Two more seconds at 30 per second would bring the count to about 120, and no particle is old
    // enough to die, so only the maximum can hold it at 70.
    EXPECT_EQ(ps->particleCount(), 70);
}

// One row of the burst table: the system runs for the given seconds and must then hold the
// expected number of particles. None die in that time, so the count is the sum of all bursts
// fired.
struct BurstCase {
    const char* name;
    ParticleBurst burst;
    float duration;
    bool looping;
    float seconds;
    int expected;
};

// The burst values are time, count, cycles, interval and probability. With 5 cycles 0.3 apart and
// a duration of 1, bursts fire at 0, 0.3, 0.6 and 0.9, and the fifth at 1.2 is cut, giving 40. The
// looping row has a duration of 0.5, so in 1.4 seconds it fires at 0, 0.5 and 1, giving 30. In the
// last row the burst time equals the duration and still counts.
const BurstCase kBursts[] = {
    {"one burst at the start", {0, 25, 1, 0.01f, 1}, 1, false, 0.5f, 25},
    {"a later burst waits for its time", {0.5f, 25, 1, 0.01f, 1}, 1, false, 0.4f, 0},
    {"three cycles", {0.1f, 10, 3, 0.2f, 1}, 2, false, 1.5f, 30},
    {"cycles cut at the duration", {0, 10, 5, 0.3f, 1}, 1, false, 2, 40},
    {"a looping system bursts every cycle", {0, 10, 1, 0.01f, 1}, 0.5f, true, 1.4f, 30},
    {"never with probability zero", {0, 10, 1, 0.01f, 0}, 1, false, 1, 0},
    {"a burst at the very end still fires", {1, 7, 1, 0.01f, 1}, 1, false, 1.5f, 7},
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndCycles) {
    for (const BurstCase& c : kBursts) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make();
        ps->main().duration = c.duration;
        ps->main().looping = c.looping;
        ps->emission().bursts = {c.burst};
        ps->gameObject()->SetActive(true);
        Run(c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // Each case gets its own system, and the finished one is removed so that it does not run
        // on beside the next.
        GameObject::Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->main().looping = false;
    ps->main().duration = 0.5f;
    // Lifetimes are drawn between 0.4 and 0.8, so the three checks at 0.3, 0.6 and 0.9 seconds
    // fall before, inside and after that range.
    ps->main().startLifetime = MinMax(0.4f, 0.8f);
    ps->emission().bursts = {{0, 50, 1, 0.01f, 1}};
    ps->gameObject()->SetActive(true);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_TRUE(ps->IsAlive());
    Run(0.3f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 50);
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // The duration of 0.5 has passed as well, so a system that does not loop ends by itself
    // without a call to Stop.
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutWhileClearRemovesThem) {
    ParticleSystem* ps = Make();
    ps->main().startLifetime = 1;
    ps->emission().rateOverTime = 60;
    ps->gameObject()->SetActive(true);
    Run(0.5f);
    int before = ps->particleCount();
    ASSERT_GT(before, 20);

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    // The oldest particle is now about 0.7 seconds old, still under the lifetime of 1. After the
    // next second even the youngest is about 1.2.
    Run(0.2f);
    EXPECT_EQ(ps->particleCount(), before);  // none added, none old enough to die
    Run(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(0.5f);
    ASSERT_GT(ps->particleCount(), 20);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());  // clearing does not stop it
}

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesAndEndsLifeWhenTheyAreGone) {
    ParticleSystem* ps = Make();
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 60;
    ps->gameObject()->SetActive(true);
    Run(0.5f);
    ps->SetEmissionEnabled(false);
    EXPECT_TRUE(ps->IsAlive());
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->SetEmissionEnabled(true);
    // Turning emission back on is enough to count as alive again, with no particle left and no new
    // call to Play.
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, IsAliveAndPlayAndStopReachTheChildren) {
    ParticleSystem* parent = Make();
    parent->main().playOnAwake = false;
    ParticleSystem* child = Make(parent->gameObject());
    child->main().playOnAwake = false;
    child->main().looping = false;
    child->main().duration = 0.2f;
    child->main().startLifetime = 1;
    child->emission().bursts = {{0, 5, 1, 0.01f, 1}};
    // Make left both objects inactive, so each needs its own flag set. With playOnAwake off,
    // neither starts until Play is called on the parent.
    child->gameObject()->SetActive(true);
    parent->gameObject()->SetActive(true);
    EXPECT_FALSE(parent->IsAlive());

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Run(0.5f);
    EXPECT_EQ(parent->particleCount(), 0);
    // The child's duration of 0.2 is over, but its burst particles live for 1 second, which
    // separates playing from being alive in the checks below.
    EXPECT_EQ(child->particleCount(), 5);
    parent->Stop();
    EXPECT_TRUE(parent->IsAlive());        // the child's particles remain
    EXPECT_FALSE(parent->IsAlive(false));  // the parent alone has none
    Run(1);
    EXPECT_FALSE(parent->IsAlive());

    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ActivationPlaysAndDeactivationRemovesParticles) {
    ParticleSystem* ps = Make();
    ps->emission().rateOverTime = 60;
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Run(0.5f);
    ASSERT_GT(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // Reactivation starts from the beginning instead of resuming at half a second.
    EXPECT_FLOAT_EQ(ps->time(), 0);
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndStartDelayHoldsEmission) {
    ParticleSystem* ps = Make();
    ps->main().playOnAwake = false;
    ps->gameObject()->SetActive(true);
    ps->Emit(2);
    EXPECT_EQ(ps->particleCount(), 2);
    EXPECT_TRUE(ps->IsAlive());

    ps->main().startDelay = 0.5f;
    ps->emission().rateOverTime = 60;
    ps->Play();
    EXPECT_TRUE(ps->IsAlive());
    Run(0.4f);
    EXPECT_EQ(ps->particleCount(), 2);
    Run(0.5f);
    // Of the 0.9 seconds since Play, 0.5 were delay, so 0.4 seconds at 60 per second add 24 to the
    // two emitted by hand.
    EXPECT_NEAR(ps->particleCount(), 2 + 24, 1);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = Make();
        ps->main().simulationSpace = space;
        ps->main().playOnAwake = false;
        ps->shape().type = ParticleShapeType::Point;
        ps->gameObject()->SetActive(true);
        ps->Emit(1);
        ps->gameObject()->SetPosition({5, 0, 0});
        Run(0.1f);
        float x = ps->WorldPosition(ps->particle(0)).x;
        // The emitter moved by 5 after the emission: a world-space particle stays at 0, while a
        // local one is carried along.
        EXPECT_NEAR(x, space == SimulationSpace::World ? 0 : 5, 1e-4);
        GameObject::Destroy(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight) {
    ParticleSystem* ps = Make();
    ps->main().playOnAwake = false;
    ps->main().simulationSpace = SimulationSpace::World;
    ps->main().gravityModifier = 1;
    ps->shape().type = ParticleShapeType::Point;
    ps->gameObject()->SetActive(true);
    ps->Emit(1);
    Run(1);
    EXPECT_NEAR(ps->particle(0).velocity.y, -9.81f, 0.05f);

    ps->main().gravityModifier = 0;
    ps->main().drag = 2;
    ps->main().startSpeed = 10;
    // Removes the falling particle so that index 0 is the new one, emitted with the new start
    // speed.
    ps->Clear();
    ps->Emit(1);
    Run(1);
    // Without drag the speed would still be 10. Exponential decay at rate 2 would leave about
    // 1.35, so the bound of 2 allows for stepping error.
    EXPECT_LT(ps->particle(0).velocity.Length(), 2.0f);
}

}  // namespace
