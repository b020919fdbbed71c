/*
 * Checks that object transforms and Box2D bodies agree in both directions: a step writes a body's
 * pose back to its object, and moving, turning or scaling an object reaches the bodies and shapes
 * at or under it. Parent and child bodies get most of the attention, since a child with its own
 * body must ignore its parent's simulated motion yet follow when the parent is moved by hand. The
 * later tests cover which body a collider hangs on as a Rigidbody2D comes and goes, and a body
 * that starts asleep.
 */
#include <box2d/b2_body.h>

#include "PhysicsTest.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

class PhysicsSyncTest : public PhysicsTest {};

TEST_F(PhysicsSyncTest, ChildBodyIsNotDraggedByItsParentsBody) {
    world.SetGravity({0, 0});
    GameObject* head = Box("head", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* limb = Box("limb", {0, -3}, {1, 1}, BodyType::Dynamic, head);
    Body(head)->SetVelocity({5, 0});
    Steps(10);
    // Ten steps at 5 m/s cover 1 m, which puts the fixed step at 0.02 s.
    EXPECT_NEAR(head->position().x, 1, 0.01f);
    EXPECT_NEAR(limb->position().x, 0, 1e-4f) << "the limb's own body decides where it is";
    EXPECT_NEAR(Body(limb)->position().x, 0, 1e-4f);
}

TEST_F(PhysicsSyncTest, MovingARootTeleportsEveryBodyUnderIt) {
    world.SetGravity({0, 0});
    GameObject* holder = GameObject::Create("holder");
    GameObject* head = Box("head", {0, 0}, {1, 1}, BodyType::Dynamic, holder);
    GameObject* limb = Box("limb", {0, -3}, {1, 1}, BodyType::Dynamic, head);
    Steps(1);
    // A move made through the transform, unlike one made by the simulation, carries every body
    // below: the head goes to (10, 5) and the limb, 3 below it, to (10, 2).
    holder->SetPosition({10, 5, 0});
    Steps(1);
    EXPECT_NEAR(Body(head)->position().x, 10, 1e-4f);
    EXPECT_NEAR(Body(limb)->position().x, 10, 1e-4f);
    EXPECT_NEAR(Body(limb)->position().y, 2, 1e-4f);
    head->SetEulerAngles({0, 0, 90});
    Steps(1);
    EXPECT_NEAR(Body(head)->rotation(), 90, 1e-3f);
    // Turning by 90 degrees swings the limb's offset from (0, -3) to (3, 0), so x becomes 10 + 3 =
    // 13.
    EXPECT_NEAR(Body(limb)->position().x, 13, 1e-3f) << "turned about the head";
}

// The write-back moves only the body's own object; what hangs below it must still read where
// it went, even when it was read (and cached) just before the step, and even through a body
// of its own further down, whose subtree stays with that body.
TEST_F(PhysicsSyncTest, DescendantsReadTheirBodysNewPoseThroughAnyDepth) {
    world.SetGravity({0, 0});
    GameObject* hull = Box("hull", {0, 0}, {1, 1}, BodyType::Dynamic);
    GameObject* mount = GameObject::Create("mount", hull);
    mount->SetLocalPosition({0, 2, 0});
    GameObject* lamp = GameObject::Create("lamp", mount);
    lamp->SetLocalPosition({1, 0, 0});
    // The position is a world one, so the pod sits at y = 4 although its parent is at y = 2, and
    // its light, 1 above it, reads 5.
    GameObject* pod = Box("pod", {0, 4}, {1, 1}, BodyType::Dynamic, mount);
    GameObject* podLight = GameObject::Create("podLight", pod);
    podLight->SetLocalPosition({0, 1, 0});
    Body(hull)->SetVelocity({5, 0});
    Body(hull)->SetAngularVelocity(45);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        Steps(1);
        Vec3 h = hull->position();
        float a = hull->eulerAngles().z * kDeg2Rad;
        // In the hull's frame the lamp is at (1, 2), from the mount's (0, 2) plus its own (1, 0).
        // Rotating that by a gives (cos a - 2 sin a, sin a + 2 cos a).
        Vec3 expected = h + Vec3{std::cos(a) - 2 * std::sin(a), std::sin(a) + 2 * std::cos(a), 0};
        // Reading the lamp on each pass also caches its pose just before the next step, which is
        // the case where a stale value would show.
        EXPECT_NEAR(lamp->position().x, expected.x, 1e-3f);
        EXPECT_NEAR(lamp->position().y, expected.y, 1e-3f);
        EXPECT_NEAR(pod->position().x, 0, 1e-4f) << "the pod's own body holds it";
        EXPECT_NEAR(podLight->position().y, 5, 1e-4f) << "and what hangs on it";
        EXPECT_NEAR(podLight->position().x, pod->position().x, 1e-4f);
    }
    // Guards against a hull that never moved, for which all the checks in the loop would hold
    // trivially.
    EXPECT_GT(hull->position().x, 1);
}

TEST_F(PhysicsSyncTest, KinematicRiderFollowsTheBodyItSitsOn) {
    // The block's top is at 5.5 and the charge is centred 0.1 above it, a fixed offset of 0.6. A
    // kinematic body does not fall by itself, so it has to be carried; compare the dynamic limb
    // above, which is left behind.
    GameObject* block = Box("block", {0, 5}, {1, 1}, BodyType::Dynamic);
    GameObject* charge = Box("charge", {0, 5.6f}, {0.2f, 0.2f}, BodyType::Kinematic, block);
    Steps(25);
    EXPECT_LT(block->position().y, 4.5f);
    EXPECT_NEAR(charge->position().y - block->position().y, 0.6f, 1e-3f);
    EXPECT_NEAR(Body(charge)->position().y, charge->position().y, 0.05f);
}

TEST_F(PhysicsSyncTest, BoxShapesKeepTheirDrawnSize) {
    GameObject* box = Box("box", {0, 0}, {2, 1}, BodyType::Static);
    auto* collider = box->GetComponent<Collider2D>();
    Bounds2D b = collider->bounds();
    EXPECT_NEAR(b.size().x, 2, 2e-3f) << "inset plus skin is the drawn size, less a hair";
    EXPECT_NEAR(b.size().y, 1, 2e-3f);
}

TEST_F(PhysicsSyncTest, ScaleChangesRebuildTheShapeAndMirrorKeepsItValid) {
    GameObject* ramp = GameObject::Create("ramp");
    auto* polygon = ramp->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{0, 0}, {2, 0}, {0, 1}});
    Steps(1);
    struct Case {
        const char* name;
        Vec3 scale;
        Vec2 min, max;
    };
    // Each scale replaces the last one, so the mirrored case starts from the original triangle. A
    // negative x scale also reverses the winding of its points, and the shape must still come out
    // valid.
    for (Case c : {Case{"doubled", {2, 2, 1}, {0, 0}, {4, 2}},
                   Case{"mirrored", {-1, 1, 1}, {-2, 0}, {0, 1}}}) {
        SCOPED_TRACE(c.name);
        ramp->SetLocalScale(c.scale);
        Steps(1);
        Bounds2D b = polygon->bounds();
        // The skin rounds the sharp corners off a little.
        EXPECT_NEAR(b.min.x, c.min.x, 0.05f);
        EXPECT_NEAR(b.min.y, c.min.y, 0.05f);
        EXPECT_NEAR(b.max.x, c.max.x, 0.05f);
        EXPECT_NEAR(b.max.y, c.max.y, 0.05f);
        // Bounds alone would not show a broken shape, so a point inside is tested too: (1, 0.1)
        // when doubled and (-1, 0.1) when mirrored.
        EXPECT_TRUE(polygon->OverlapPoint({c.min.x * 0.5f + c.max.x * 0.25f, 0.1f}));
    }
}

TEST_F(PhysicsSyncTest, ColliderWithoutBodyMovesWithItsObject) {
    GameObject* post = Box("post", {0, 0}, {1, 1}, BodyType::Static);
    auto* collider = post->GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    post->SetPosition({4, 0, 0});
    Steps(1);
    EXPECT_NEAR(collider->bounds().center().x, 4, 1e-4f);
}

TEST_F(PhysicsSyncTest, ColliderMovesToABodyAddedLater) {
    GameObject* crate = Box("crate", {0, 3}, {1, 1}, BodyType::Static);
    auto* collider = crate->GetComponent<Collider2D>();
    // Counted while the crate still has a static body of its own. Swapping that for the
    // Rigidbody2D's body, and back again, must leave the total unchanged; a higher count would
    // mean that the old body was left behind.
    int bodies = world.BodyCount();
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_EQ(world.BodyCount(), bodies) << "its own static body went";
    GameObject::Destroy(rb);
    Steps(1);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_EQ(world.BodyCount(), bodies) << "back on a static body of its own";
    EXPECT_TRUE(collider->OverlapPoint({0, 3}));
}

TEST_F(PhysicsSyncTest, BodyStartingAsleepStaysPutUntilWoken) {
    GameObject* awake = Box("awake", {3, 5}, {1, 1}, BodyType::Dynamic);
    GameObject* sleeper = GameObject::Create("sleeper");
    // The object is inactive while the sleep mode is set, so the mode is already in place when
    // activation puts the body into the world.
    sleeper->SetActive(false);
    auto* rb = sleeper->AddComponent<Rigidbody2D>();
    rb->SetSleepMode(SleepMode::StartAsleep);
    sleeper->SetActive(true);
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(world.AwakeBodyCount(), 1);
    Steps(10);
    EXPECT_TRUE(rb->IsSleeping());
    // Exact equality is meant: a body asleep from the start must not be moved by even one step of
    // gravity.
    EXPECT_EQ(sleeper->position().y, 0);
    EXPECT_LT(awake->position().y, 5);
    rb->WakeUp();
    Steps(10);
    EXPECT_LT(sleeper->position().y, -0.1f);
}

}  // namespace
}  // namespace physics_test
