/*
 * Asks a gravity-free world spatial questions (overlaps, ray and box casts, closest points) and
 * compares the answers with distances worked out from the box sizes. Each test places its objects,
 * takes a step, and only then queries. The fixture names two layers so that masks can be built
 * from names, and its helpers assign those layers and turn the colliders found into object names
 * that can be compared.
 */
#include <algorithm>

#include "PhysicsTest.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    // The base constructor has already reset the layers, so the names set here start from a clean
    // table. Without gravity the dynamic boxes stay where they were placed during the step before
    // a query.
    void SetUp() override {
        Layers::SetName(8, "building1");
        Layers::SetName(9, "human");
        world.SetGravity({0, 0});
    }
    // Keeps the order of the result and repeats a name when two colliders share an object, so both
    // order and duplicates can be checked.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
        std::vector<std::string> names;
        for (Collider2D* c : found) names.push_back(c->gameObject()->name());
        return names;
    }
    GameObject* On(const char* layer, GameObject* g) {
        g->SetLayer(Layers::NameToLayer(layer));
        return g;
    }
};

TEST_F(PhysicsQueryTest, OverlapAllFiltersByMaskAndListsEachColliderOnce) {
    On("building1", Box("wallA", {0, 0}, {1, 1}, BodyType::Static));
    On("building1", Box("wallB", {1.5f, 0}, {1, 1}, BodyType::Dynamic));
    GameObject* person = On("human", Box("person", {-1.5f, 0}, {1, 1}, BodyType::Dynamic));
    person->AddComponent<CircleCollider2D>()->SetRadius(0.3f);  // a second collider, same body
    GameObject* lShape = On("building1", GameObject::Create("lShape"));
    lShape->SetPosition({0, 1.5f, 0});
    lShape->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-1, -0.4f}, {1, -0.4f}, {1, 0.4f}, {0, 0.4f}, {0, 1}, {-1, 1}});
    // The L shape needs more than one fixture, or the check that it is listed once would prove
    // nothing.
    ASSERT_GT(lShape->GetComponent<Collider2D>()->fixtures().size(), 1u) << "concave: split";
    Steps(1);

    struct Case {
        const char* name;
        int mask;
        size_t expected;
    };
    // Five colliders in all: two walls, the L shape, and the person's box and circle. Results
    // count colliders, not bodies, so "people" gives 2 for one object, while the several fixtures
    // of the L shape still count as 1.
    for (Case c :
         {Case{"all", Layers::kAllLayers, 5}, Case{"buildings", Layers::GetMask({"building1"}), 3},
          Case{"people", Layers::GetMask({"human"}), 2}, Case{"none", 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto found = Physics2D::OverlapCircleAll({0, 0}, 3, c.mask);
        EXPECT_EQ(found.size(), c.expected);
        auto names = Names(found);
        // Bit 8 is the layer "building1" from SetUp, so the L shape is expected exactly when the
        // mask holds that bit.
        EXPECT_EQ(std::count(names.begin(), names.end(), "lShape"), c.mask & (1 << 8) ? 1 : 0);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 3, c.mask)), names)
            << "the same question gets the same order";
    }
    // The area spans x from -0.2 to 2 and y from -0.2 to 0.2. The person ends at x = -1 and the L
    // shape starts at y = 1.1, so both stay out. Names are sorted because only the set matters
    // here.
    auto area = Names(Physics2D::OverlapAreaAll({2, 0.2f}, {-0.2f, -0.2f}));
    std::sort(area.begin(), area.end());
    EXPECT_EQ(area, (std::vector<std::string>{"wallA", "wallB"})) << "corners in any order";
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0})->gameObject()->name(), "wallB");
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {0.2f, 0.2f}, 45)->gameObject()->name(), "wallA");
}

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestAndStartsInside) {
    Box("near", {3, 0}, {1, 1}, BodyType::Static);
    Box("far", {6, 0}, {1, 1}, BodyType::Static);
    On("human", Box("behind", {-3, 0}, {1, 1}, BodyType::Static));
    Steps(1);
    struct Case {
        const char* name;
        Vec2 origin, direction;
        int mask;
        const char* hit;
        float distance;
    };
    // A 1 m box centred at x = 3 has its near face at 2.5, hence that distance. An origin of 3.2
    // lies inside the same box, which counts as a hit at distance 0.
    const Case cases[] = {
        {"nearest first", {0, 0}, {1, 0}, Layers::kAllLayers, "near", 2.5f},
        {"starts inside", {3.2f, 0}, {1, 0}, Layers::kAllLayers, "near", 0},
        {"masked out", {0, 0}, {-1, 0}, Layers::GetMask({"building1"}), nullptr, 0},
        {"masked in", {0, 0}, {-1, 0}, Layers::GetMask({"human"}), "behind", 2.5f},
        {"too short", {0, 0}, {1, 0}, Layers::kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Case has no length field, so this row is picked out by its name; renaming it would give
        // it an endless ray. A length of 2 stops short of the face at 2.5.
        float length = std::string(c.name) == "too short" ? 2 : Physics2D::kInfinity;
        RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, length, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    }
    RaycastHit2D box = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 10);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.collider->gameObject()->name(), "near");
    // The cast box reaches 0.25 ahead of its centre, so it touches the face at 2.5 after
    // travelling 2.25.
    EXPECT_NEAR(box.distance, 2.25f, 0.02f);
    EXPECT_NEAR(box.normal.x, -1, 1e-3f);
}

TEST_F(PhysicsQueryTest, OverlapColliderSkipsTriggersAndItself) {
    // The cage ends at x = 1 and -1, while its neighbours start at 0.7 and -0.7. Both overlap it
    // by 0.3, so only the trigger flag can tell them apart.
    GameObject* cage = Box("cage", {0, 0}, {2, 2}, BodyType::Static);
    Box("support", {1.2f, 0}, {1, 1}, BodyType::Static);
    Box("sensor", {-1.2f, 0}, {1, 1}, BodyType::Static)
        ->GetComponent<Collider2D>()
        ->SetTrigger(true);
    Steps(1);
    auto found = Physics2D::OverlapCollider(*cage->GetComponent<Collider2D>());
    EXPECT_EQ(Names(found), (std::vector<std::string>{"support"}));
}

TEST_F(PhysicsQueryTest, ClosestPointIsThePointItselfInside) {
    auto* box = Box("box", {0, 0}, {2, 2}, BodyType::Static)->GetComponent<Collider2D>();
    Steps(1);
    Vec2 inside = box->ClosestPoint({0.3f, -0.2f});
    EXPECT_EQ(inside, (Vec2{0.3f, -0.2f}));
    // The box is 2 wide, so its right face at x = 1 is the nearest place to a point at x = 3.
    Vec2 outside = box->ClosestPoint({3, 0});
    EXPECT_NEAR(outside.x, 1, 0.01f);
    EXPECT_NEAR(outside.y, 0, 0.01f);
}

}  // namespace
}  // namespace physics_test
