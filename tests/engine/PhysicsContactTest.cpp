/*
 * Checks which objects hear about collisions and triggers, what the events carry, and what happens
 * when an object goes away during or after a contact. EventLog components record the events an
 * object receives while the fixture's world is stepped, and the tests then count and read the
 * entries. The parameterised part at the end puts a body to sleep on a support, removes the
 * support in several ways and expects the body to fall.
 */
#include "PhysicsTest.h"

namespace physics_test {
namespace {

class PhysicsContactTest : public PhysicsTest {};

TEST_F(PhysicsContactTest, RelativeVelocityIsReceiverMinusOtherBeforeTheSolve) {
    // Without gravity the ball keeps its velocity until it hits, so the expected values are
    // exactly the ones set below.
    world.SetGravity({0, 0});
    GameObject* wall = Box("wall", {0, 0}, {1, 10}, BodyType::Static);
    GameObject* ball = GameObject::Create("ball");
    ball->SetPosition({3, 0, 0});
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    Body(ball)->SetVelocity({-12, 3});
    auto* ballLog = ball->AddComponent<EventLog>();
    auto* wallLog = wall->AddComponent<EventLog>();
    Steps(20);

    struct Case {
        const char* receiver;
        EventLog* log;
        Vec2 expected;
    };
    // The wall does not move, so the ball sees (-12, 3) minus zero and the wall sees zero minus
    // (-12, 3). A value read after the solve would have lost the approach speed along x.
    for (Case c : {Case{"ball", ballLog, {-12, 3}}, Case{"wall", wallLog, {12, -3}}}) {
        SCOPED_TRACE(c.receiver);
        ASSERT_EQ(c.log->Count("enter"), 1);
        EXPECT_NEAR(c.log->entries[0].relativeVelocity.x, c.expected.x, 0.05f);
        EXPECT_NEAR(c.log->entries[0].relativeVelocity.y, c.expected.y, 0.05f);
    }
    EXPECT_EQ(ballLog->entries[0].other, "wall");
    EXPECT_EQ(wallLog->entries[0].other, "ball");
}

TEST_F(PhysicsContactTest, CollisionReachesColliderObjectAndBodyObject) {
    Ground();
    GameObject* body = GameObject::Create("body");
    body->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody2D>();
    GameObject* foot = GameObject::Create("foot", body);
    foot->SetLocalPosition({0, -0.5f, 0});
    // The collider sits on the child while the rigidbody is on the parent. One contact therefore
    // has two receivers on this side, and each must hear it once, not once per object in the
    // hierarchy.
    foot->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* bodyLog = body->AddComponent<EventLog>();
    auto* footLog = foot->AddComponent<EventLog>();
    Seconds(2);
    EXPECT_EQ(bodyLog->Count("enter"), 1);
    EXPECT_EQ(footLog->Count("enter"), 1);
    EXPECT_EQ(Body(body)->attachedColliders().size(), 1u);
}

TEST_F(PhysicsContactTest, TriggerEnterReachesBothObjects) {
    GameObject* zone = Box("zone", {0, 0}, {4, 4}, BodyType::Static);
    zone->GetComponent<Collider2D>()->SetTrigger(true);
    GameObject* rock = Box("rock", {0, 5}, {1, 1}, BodyType::Dynamic);
    auto* zoneLog = zone->AddComponent<EventLog>();
    auto* rockLog = rock->AddComponent<EventLog>();
    // The rock starts 3 units above the top of the zone, so it has time to enter it and drop out
    // below.
    Seconds(2);
    ASSERT_EQ(zoneLog->Count("trigger"), 1);
    ASSERT_EQ(rockLog->Count("trigger"), 1);
    EXPECT_EQ(zoneLog->entries[0].other, "rock");
    EXPECT_EQ(rockLog->entries[0].other, "zone");
    EXPECT_EQ(zoneLog->Count("enter") + zoneLog->Count("exit"), 0) << "triggers only enter";
    EXPECT_LT(rock->position().y, -2.0f) << "falls through";
}

TEST_F(PhysicsContactTest, ReceiverDeactivatedEarlierInTheDispatchHearsNothing) {
    world.SetGravity({0, 0});
    GameObject* wall = Box("wall", {0, 0}, {1, 10}, BodyType::Static);
    // Both boxes start with a gap of 1 to the wall and approach at the same speed, so they touch
    // it in the same step and their two contacts share one dispatch.
    GameObject* left = Box("left", {-2, 2}, {1, 1}, BodyType::Dynamic);
    GameObject* right = Box("right", {2, -2}, {1, 1}, BodyType::Dynamic);
    Body(left)->SetVelocity({10, 0});
    Body(right)->SetVelocity({-10, 0});
    auto* wallLog = wall->AddComponent<EventLog>();
    auto* leftLog = left->AddComponent<EventLog>();
    auto* rightLog = right->AddComponent<EventLog>();
    // Whichever box reports first puts both boxes away, as a despawn would.
    auto despawnBoth = [&](const Collision2D&) {
        left->SetActive(false);
        right->SetActive(false);
    };
    leftLog->onEnter = despawnBoth;
    rightLog->onEnter = despawnBoth;
    Steps(15);
    // The first box to be told switches both off, so the second contact, though already recorded,
    // must not be delivered to its box. The wall likewise hears one contact and not two.
    EXPECT_EQ(leftLog->Count("enter") + rightLog->Count("enter"), 1);
    EXPECT_EQ(wallLog->Count("enter"), 1) << "the wall still hears the first contact";
}

TEST_F(PhysicsContactTest, ExitIsDeliveredWhenTheOtherSideGoesAway) {
    // One way of removing the box, and the name the ground's log should then show for it. A
    // destroyed object can no longer give its name, so that case expects a placeholder.
    struct Case {
        const char* how;
        std::function<void(GameObject*)> remove;
        const char* other;
    };
    std::vector<Case> cases = {
        {"deactivated", [](GameObject* g) { g->SetActive(false); }, "box"},
        {"collider disabled",
         [](GameObject* g) { g->GetComponent<Collider2D>()->SetEnabled(false); }, "box"},
        {"destroyed", [](GameObject* g) { GameObject::Destroy(g); }, "<gone>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* ground = Box("ground", {0, -0.5f}, {100, 1}, BodyType::Static);
        GameObject* box = Box("box", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
        // In the last case the raw pointer is no longer valid after the removal, so the cleanup
        // below goes through this Ref.
        Ref<GameObject> boxRef(box);
        auto* log = ground->AddComponent<EventLog>();
        Seconds(1);
        ASSERT_EQ(log->Count("enter"), 1);
        // The log is on the ground, which stays, so it can still receive the exit. The body must
        // not have to move apart first: two steps are enough.
        c.remove(box);
        Steps(2);
        EXPECT_EQ(log->Count("exit"), 1);
        EXPECT_EQ(log->entries.back().other, c.other);
        GameObject::Destroy(ground);
        GameObject::Destroy(boxRef.get());
        // Keeps a step between this case's removals and the next case, which builds at the same
        // place.
        Steps(1);
    }
}

// A body asleep on a support must not float once the support goes, however it goes.
struct SupportCase {
    const char* name;
    bool ownBody;      // the support is a collider without a rigidbody
    bool childOfBody;  // the support's shape sits on a child of a rigidbody elsewhere
    std::function<void(GameObject* support)> takeAway;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name for a parameter
// instead of its raw bytes.
void PrintTo(const SupportCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the same scene once for each SupportCase, so a new way of losing a support only needs
// another entry in the list below.
class RestingBodyTest : public PhysicsTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(RestingBodyTest, WakesWhenWhatItRestsOnGoes) {
    const SupportCase& c = GetParam();
    GameObject* support = nullptr;
    if (c.childOfBody) {
        // The rigidbody is 20 units away and only the child's shape is under the basket. Taking
        // the child away removes a shape from a body that itself stays in place.
        GameObject* frame = Box("frame", {-20, 0}, {1, 1}, BodyType::Dynamic);
        Body(frame)->SetBodyType(BodyType::Static);
        support = GameObject::Create("support", frame);
        support->SetPosition({0, 5, 0});
        support->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    } else {
        // Without ownBody the box is made dynamic first, so that it has a Rigidbody2D, and is then
        // switched to Static. Either way the support itself stays put, and only the way it is
        // built differs.
        support = Box("support", {0, 5}, {4, 1}, c.ownBody ? BodyType::Static : BodyType::Dynamic);
        if (!c.ownBody) Body(support)->SetBodyType(BodyType::Static);
    }
    // Put to sleep before any step, as map blocks start: Box2D never measures a contact
    // between bodies that are both at rest, so it does not know the basket touches anything.
    GameObject* basket = Box("basket", {0, 6}, {1, 1}, BodyType::Dynamic);
    Body(basket)->Sleep();
    Steps(10);
    // Confirms the starting point: the basket's underside is at 5.5, exactly the top of the
    // support, and it has neither woken nor moved. Otherwise a later fall would prove nothing.
    ASSERT_TRUE(Body(basket)->IsSleeping());
    ASSERT_NEAR(basket->position().y, 6, 1e-4);

    c.takeAway(support);
    Steps(25);
    // Dropping below 5 takes more than one unit of fall, which cannot be mistaken for settling.
    EXPECT_LT(basket->position().y, 5.0f) << "fell once its support went";
}

// The last argument turns the case name into the test name. GoogleTest requires these to be unique
// and made of letters, digits and underscores, so case names must not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Supports, RestingBodyTest,
    ::testing::Values(
        SupportCase{"BodyDeactivated", false, false, [](GameObject* s) { s->SetActive(false); }},
        SupportCase{"BodyDestroyed", false, false, [](GameObject* s) { GameObject::Destroy(s); }},
        SupportCase{"BodysColliderDisabled", false, false,
                    [](GameObject* s) { s->GetComponent<Collider2D>()->SetEnabled(false); }},
        SupportCase{"ColliderOnlyDeactivated", true, false,
                    [](GameObject* s) { s->SetActive(false); }},
        SupportCase{"ColliderOnlyDestroyed", true, false,
                    [](GameObject* s) { GameObject::Destroy(s); }},
        SupportCase{"ChildShapeDeactivated", false, true,
                    [](GameObject* s) { s->SetActive(false); }},
        SupportCase{"ChildShapeDestroyed", false, true,
                    [](GameObject* s) { GameObject::Destroy(s); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
