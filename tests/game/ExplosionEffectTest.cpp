/*
 * Sets off bombs in a small built world and looks at the effect objects they leave under the pool
 * manager's effect holder. The depth tests place a camera, explode one or more times and read the
 * z of what is shown, which comes from counters that BombBase keeps as statics and so carries over
 * from one explosion to the next. The pool test follows each effect from its first particles until
 * it switches itself off. The last test compares the nine random templates and then samples the
 * draw among them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/frame/PrefabConfig.h"
#include "game/ui/CameraManager.h"
#include "tests/game/ExplosionTestKit.h"

namespace explosion_test {
namespace {

using Name = PrefabsExplodeEffectName;

// The effects shown by the explosives and the petrol blocks; the rest come with their skills.
const std::vector<Name> kBuilt = {
    Name::RandomExplode1,    Name::RandomExplode2,        Name::RandomExplode3,
    Name::RandomExplode4,    Name::RandomExplode5,        Name::RandomExplode6,
    Name::RandomExplode7,    Name::RandomExplode8,        Name::RandomExplode9,
    Name::ClusterBombEffect, Name::PetroDetructionEffect, Name::AtomBombEffect,
    Name::K300PHitEffect};

class ExplosionEffectTest : public ExplosionWorld {
protected:
    // The play scene's camera holder, the camera at its local zero.
    void Camera(float z) {
        // The holder carries the depth and the camera stays at its local zero, so a z of -10 here
        // is also the camera's own world z. The tagged camera is in place before CameraManager
        // joins the holder.
        GameObject* holder = GameObject::Create("CameraHolder");
        holder->SetPosition({0, 10, z});
        GameObject* cam = GameObject::Create("Main Camera", holder);
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        holder->AddComponent<CameraManager>();
    }

    // Effects out of their pools under the holder, oldest first.
    std::vector<GameObject*> Shown() const {
        std::vector<GameObject*> out;
        // Effects that went back to their pool may still be children of the holder, so only the
        // active ones count as shown.
        GameObject* holder = pools->effectHolder();
        for (size_t i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->activeSelf()) out.push_back(holder->GetChild(i));
        return out;
    }

    void Explode(Vec2 at, Name effect = Name::randomExplode, Vec3 scale = Vec3::One()) {
        // Each call makes a bomb of its own, because exploding destroys an unpooled one. The
        // radius is 1.2 and the force 70, two numbers that the tests below rely on.
        Bomb(at)->Explode(at, 1.2f, 70, 4, {48, 65}, effect, scale);
    }
};

TEST_F(ExplosionEffectTest, EachNewEffectSitsATenthNearerTheCamera) {
    Camera(-10);
    Explode({1, 2}, Name::randomExplode, {1.5f, 1.5f, 1.5f});
    Explode({3, 4}, Name::AtomBombEffect);
    Explode({5, 6});
    std::vector<GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    // The first effect sits at -0.1, the second at -0.2 and the third at -0.3, whatever its kind:
    // the named effect in the middle uses the same counter as the random ones.
    EXPECT_EQ(shown[0]->position(), Vec3(1, 2, -0.1f));
    EXPECT_EQ(shown[0]->localScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(shown[1]->position(), Vec3(3, 4, -0.2f));
    EXPECT_EQ(shown[1]->name(), "AtomBombEffect");
    EXPECT_EQ(shown[2]->position(), Vec3(5, 6, -0.3f));
    EXPECT_TRUE(BombBase::isGetCameraPos);
    EXPECT_EQ(BombBase::cameraZPos, -10);
    // The default randomExplode is a request and not an effect of its own, so what appears must
    // bear the name of one of the RandomExplode prefabs.
    for (GameObject* g : {shown[0], shown[2]})
        EXPECT_EQ(std::string(g->name()).rfind("RandomExplode", 0), 0u) << g->name();
}

TEST_F(ExplosionEffectTest, TheCounterStartsOverBeforeAnEffectPassesTheCamera) {
    Camera(-10);
    std::vector<float> depths;
    for (int i = 0; i < 102; ++i) {
        Explode({0, 0});
        depths.push_back(Shown().back()->position().z);
        // Handing the effect back leaves the holder with nothing shown, so that back() on the next
        // pass is the new effect and the pools don't grow to 102 objects.
        PoolManager::Despawn(Shown().back());
    }
    // Index i holds explosion i + 1, so index 99 is 100 steps of 0.1, which is -10. One more step
    // would give -10.1, behind the camera, and there the counter starts over.
    EXPECT_FLOAT_EQ(depths[99], -10) << "the 100th is level with the camera";
    EXPECT_FLOAT_EQ(depths[100], 0) << "the 101st goes back to 0";
    EXPECT_FLOAT_EQ(depths[101], -0.1f);
}

TEST_F(ExplosionEffectTest, TheCameraDepthIsReadOnceForTheRun) {
    Camera(-10);
    Explode({0, 0});
    // Moving the camera to -2 after the first explosion shows whether the depth is read again; the
    // stored -10 has to stay.
    CameraManager::mainCam()->gameObject()->SetPosition({0, 0, -2});
    Explode({0, 0});
    EXPECT_EQ(BombBase::cameraZPos, -10);
    EXPECT_FLOAT_EQ(Shown().back()->position().z, -0.2f);
}

TEST_F(ExplosionEffectTest, WithEffectsOffNothingIsShownButTheBlastStillActs) {
    GameManager::SetEffectIsOn(false);
    // The box is 0.5 from the blast, well inside its radius of 1.2, and straight along x, so the
    // whole push of 70 shows up in the x velocity.
    GameObject* block = Box({0.5f, 0});
    Explode({0, 0});
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(BombBase::explodeLayerByPos, 0) << "the depth counter does not move";
    EXPECT_EQ(block->GetComponent<Target>()->hits.size(), 1u);
    EXPECT_NEAR(block->GetComponent<engine::Rigidbody2D>()->velocity().x, 70, 1e-3f);
    EXPECT_EQ(BombBase::explosionCount, 1);

    GameManager::SetEffectIsOn(true);
    Explode({0, 0});
    ASSERT_EQ(Shown().size(), 1u);
    // The silent explosion used up no depth step, so the first visible effect still gets -0.1 and
    // not -0.2.
    EXPECT_FLOAT_EQ(Shown()[0]->position().z, -0.1f);
}

// Every effect an explosive may ask for plays by itself and then hands itself back.
TEST_F(ExplosionEffectTest, EveryEffectPlaysEndsAndGoesBackToItsPool) {
    for (Name name : kBuilt) {
        SCOPED_TRACE(EnumName(name));
        engine::LogCapture log;
        Explode({0, 0}, name);
        EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
        ASSERT_EQ(Shown().size(), 1u);
        GameObject* fx = Shown()[0];
        EXPECT_EQ(fx->name(), EnumName(name));
        // Twelve frames are 0.2 s, time enough for the effect to emit before its particles are
        // counted over all its child systems.
        Frames(12);
        int particles = 0;
        for (auto* ps : fx->GetComponentsInChildren<engine::ParticleSystem>())
            particles += ps->particleCount();
        EXPECT_GT(particles, 0);
        float seconds = 0;
        // The effect is polled every 6 frames, or 0.1 s, and the 8 s limit keeps one that doesn't
        // end from hanging the test.
        while (fx->activeSelf() && seconds < 8) {
            Frames(6);
            seconds += 6 * kFrame;
        }
        EXPECT_FALSE(fx->activeSelf()) << "still out after 8 s";
        EXPECT_TRUE(Shown().empty());
    }
}

TEST_F(ExplosionEffectTest, TheNineRandomEffectsAreNineDifferentOnes) {
    std::set<std::string> trees;
    for (int i = 1; i <= 9; ++i) {
        // The cast relies on the nine random effects having the enum values 1 to 9; renumbering
        // the enum would make this loop load other prefabs.
        auto path = PrefabConfig::PrefabExplodeEffectPath().at(static_cast<Name>(i));
        engine::ObjectTemplate t = engine::Resources::Template(path);
        ASSERT_TRUE(t) << path;
        nlohmann::json tree = t.tree();
        // The root's name differs between the prefabs anyway, so it's taken out: otherwise nine
        // copies of one effect would pass as nine different ones.
        tree.erase("name");
        trees.insert(tree.dump());
    }
    EXPECT_EQ(trees.size(), 9u);

    std::set<std::string> drawn;
    // With an even draw, the chance that 200 tries miss one of the nine is about 9 * (8/9)^200, or
    // 5 in ten billion, and the fixture's fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        Explode({0, 0});
        drawn.insert(Shown().back()->name());
        PoolManager::Despawn(Shown().back());
    }
    EXPECT_EQ(drawn.size(), 9u) << "a random explosion draws from all nine";
}

}  // namespace
}  // namespace explosion_test
