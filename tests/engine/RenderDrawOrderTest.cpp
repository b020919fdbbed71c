/*
 * Checks the order in which renderers are drawn and how neighbours are batched. Tests create
 * sprites, lines and particles, and Order collects them through the main camera and returns their
 * addresses in drawing order, so different kinds of renderer can be compared in one list. The sort
 * goes by layer, then order in the layer, then depth, then creation. The layer table is shared
 * state outside the fixture, so SetUp puts a known one in place before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderDrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set anew for each test because the table belongs to no fixture object, and one test
        // below replaces it.
        SortingLayers::Set({"Background", "Default", "Front"});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        // Looking from z -10, a larger z is farther away and has to be drawn earlier.
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(10);
    }

    // Also leaves `list` filled, so a test can call it just to inspect the runs and indices
    // afterwards.
    std::vector<const void*> Order() {
        list.Begin(Camera::main()->BuildView());
        RenderWorld::Collect(list);
        list.Finish();
        return list.DrawOrder();
    }

    Engine engine;
    // Two textures, so that a batch can be broken by switching between them. The tests compare
    // only their addresses, not their pixels.
    Texture texture{4, 4};
    Texture otherTexture{4, 4};
    Sprite sprite{"Test/Square", &texture, {0, 0, 4, 4}};
    Sprite otherSprite{"Test/Other", &otherTexture, {0, 0, 4, 4}};
    DrawList list;
};

// The three sort keys of one sprite, strongest first.
struct Placement {
    const char* layer;
    int order;
    float z;
};

struct OrderCase {
    const char* name;
    Placement first, second;  // created in this order
    // True when the keys must overrule creation order, as in all the cases but the first.
    bool secondDrawsFirst;
};

// The "beats" cases set two keys against each other. In "order beats z", depth alone would draw
// the first sprite first, as z 10 is farther than -10; order 0 before order 1 turns that round.
const OrderCase kOrderCases[] = {
    {"all equal: creation order", {"Default", 0, 0}, {"Default", 0, 0}, false},
    {"earlier layer draws first", {"Front", 0, 0}, {"Background", 0, 0}, true},
    {"layer table order, not name order", {"Front", 0, 0}, {"Default", 0, 0}, true},
    {"lower order in layer draws first", {"Default", 5, 0}, {"Default", -3, 0}, true},
    {"farther (larger) z draws first", {"Default", 0, 0}, {"Default", 0, 4}, true},
    {"nearer z draws later", {"Default", 0, -2}, {"Default", 0, 1}, true},
    {"layer beats order", {"Front", -100, 0}, {"Background", 100, 0}, true},
    {"order beats z", {"Default", 1, 10}, {"Default", 0, -10}, true},
    {"z beats creation order", {"Default", 0, 1}, {"Default", 0, 1.5f}, true},
};

TEST_F(RenderDrawOrderTest, SpritesFollowLayerThenOrderThenDepthThenCreation) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        std::vector<SpriteRenderer*> made;
        for (const Placement& p : {c.first, c.second}) {
            GameObject* g = GameObject::Create("s");
            g->SetPosition({0, 0, p.z});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->SetSprite(&sprite);
            r->SetSortingLayer(p.layer);
            r->SetSortingOrder(p.order);
            made.push_back(r);
        }
        std::vector<const void*> expected = {made[0], made[1]};
        if (c.secondDrawsFirst) std::swap(expected[0], expected[1]);
        EXPECT_EQ(Order(), expected);
        // Takes this case's pair out of the scene; otherwise the next case would find four sprites
        // in its list instead of two.
        for (auto* r : made) r->gameObject()->SetActive(false);
    }
}

TEST_F(RenderDrawOrderTest, LinesAndParticlesSortWithSprites) {
    // Created in the reverse of the expected order (sprite, particles, line), so creation order
    // alone cannot make the test pass.
    GameObject* front = GameObject::Create("front");
    auto* sprite1 = front->AddComponent<SpriteRenderer>();
    sprite1->SetSprite(&sprite);
    sprite1->SetSortingOrder(2);

    GameObject* fx = GameObject::Create("fx");
    // The object is inactive while the component is added, so playOnAwake is already off when it
    // wakes.
    fx->SetActive(false);
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->main().playOnAwake = false;
    particles->SetSortingOrder(1);
    fx->SetActive(true);
    // Gives the system something to draw. Its three particles still count as one entry in the
    // order.
    particles->Emit(3);

    GameObject* lineObject = GameObject::Create("line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetSortingLayer("Background");

    EXPECT_EQ(Order(), (std::vector<const void*>{line, particles, sprite1}));
}

TEST_F(RenderDrawOrderTest, HiddenRenderersAreNotDrawn) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* shown = GameObject::Create("shown")->AddComponent<SpriteRenderer>();
    auto* hidden = child->AddComponent<SpriteRenderer>();
    auto* disabled = GameObject::Create("disabled")->AddComponent<SpriteRenderer>();
    for (auto* r : {shown, hidden, disabled}) r->SetSprite(&sprite);
    // Hides the child through its parent alone; the child's own active flag and its renderer's
    // enabled flag stay untouched.
    parent->SetActive(false);
    disabled->SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<const void*>{shown}));

    parent->SetActive(true);
    // The child is back with its parent, but the disabled renderer stays out, which leaves two.
    EXPECT_EQ(Order().size(), 2u);
}

TEST_F(RenderDrawOrderTest, NeighboursSharingTextureAndBlendBatchIntoOneRun) {
    // Sorted: a, b (same texture) | c (other texture) | d (first texture again).
    const Sprite* sprites[] = {&sprite, &sprite, &otherSprite, &sprite};
    for (int i = 0; i < 4; ++i) {
        auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
        r->SetSprite(sprites[i]);
        // Distinct orders fix the sequence, whatever the textures are.
        r->SetSortingOrder(i);
    }
    Order();
    // The last sprite cannot join the first run although the texture matches, since it would then
    // be drawn before the one between them.
    ASSERT_EQ(list.runs().size(), 3u);
    EXPECT_EQ(list.runs()[0].texture, &texture);
    // Two quads of two triangles each: 2 * 6 = 12 indices.
    EXPECT_EQ(list.runs()[0].indexCount, 12);
    EXPECT_EQ(list.runs()[1].texture, &otherTexture);
    EXPECT_EQ(list.runs()[2].texture, &texture);
    // Every run's indices stay inside its own vertices.
    for (const auto& run : list.runs())
        for (int k = 0; k < run.indexCount; ++k) {
            // Indices count from the run's own first vertex: the second run, a single quad, uses 0
            // to 3 and not 8 to 11.
            int index = list.indices()[run.firstIndex + k];
            EXPECT_GE(index, 0);
            EXPECT_LT(index, run.vertexCount);
        }
}

TEST_F(RenderDrawOrderTest, ReorderingTheLayerTableReordersDrawing) {
    auto* back = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* front = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    back->SetSprite(&sprite);
    front->SetSprite(&sprite);
    back->SetSortingLayer("Background");
    front->SetSortingLayer("Front");
    EXPECT_EQ(Order(), (std::vector<const void*>{back, front}));

    // The sprites keep their layer names and are not touched again; only the places of those names
    // in the table change.
    ASSERT_TRUE(
        SortingLayers::Read(nlohmann::json::parse(R"(["Front", "Default", "Background"])")));
    EXPECT_EQ(Order(), (std::vector<const void*>{front, back}));
    // An entry that is not a string makes the whole read report failure.
    EXPECT_FALSE(SortingLayers::Read(nlohmann::json::parse(R"(["Front", 3])")));
}

}  // namespace
