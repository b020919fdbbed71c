/*
 * Fills rendering components from JSON and checks the fields they end up with, the errors logged
 * for bad ones, and the geometry that lines and trails produce. ReadInto follows the registry's
 * path: look the type up by name, add it to an object, read the JSON, then run the deferred work.
 * Collect gathers the scene through the main camera into the fixture's one draw list, without a
 * renderer. The trail test also steps the engine, because its points come and go with frames.
 */
#include <gtest/gtest.h>

#include "RenderTestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "tests/FrameStep.h"

using namespace engine;

namespace {

class RenderComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Solid("Texture/Building/BrickWall", 64, 400, PackRGBA(150, 70, 50, 255));
        GameObject* cam = GameObject::Create("cam");
        cam->SetPosition({0, 0, -10});
        // Size 5 shows 10 units over 1080 pixels, hence the 108 pixels per unit used in the line
        // test.
        cam->AddComponent<Camera>()->SetOrthographicSize(5);
    }
    // The cast is unchecked, so `type` must name the same class as T. The context's root is `g`
    // itself, so paths in the JSON are looked up from that object.
    template <class T>
    T* ReadInto(GameObject* g, const char* type, const char* json) {
        const ComponentType* t = ComponentRegistry::Find(type);
        EXPECT_NE(t, nullptr) << type;
        auto* c = static_cast<T*>(t->add(*g));
        TemplateContext ctx(g);
        t->read(*c, Json::parse(json), ctx);
        // Reading can leave work behind in the context; it has to run before the component is
        // checked.
        ctx.RunDeferred();
        return c;
    }
    // Returns the fixture's own list, which the next call fills again, so vertices taken from an
    // earlier call must be used before collecting anew.
    DrawList& Collect() {
        list.Begin(Camera::main()->BuildView());
        RenderWorld::Collect(list);
        list.Finish();
        return list;
    }

    TempAssets assets;
    Engine engine;
    DrawList list;
};

TEST_F(RenderComponentsTest, SpriteRendererReadsItsTemplateFields) {
    auto* r = ReadInto<SpriteRenderer>(GameObject::Create("block"), "SpriteRenderer", R"({
        "sprite": "Texture/Building/BrickWall", "color": "#575757", "flipX": true,
        "drawMode": "sliced", "size": [0.64, 2], "sortingLayer": "building", "sortingOrder": 7})");
    ASSERT_NE(r->sprite(), nullptr);
    // The sprite's name is the last part of its path.
    EXPECT_EQ(r->sprite()->name(), "BrickWall");
    // Each pair of hex digits is one channel: 0x57 is 87, and 87 / 255 is about 0.341.
    EXPECT_NEAR(r->color().r, 0x57 / 255.0f, 1e-6);
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), (Vec2{0.64f, 2}));
    EXPECT_EQ(r->sortingLayerName(), "building");
    EXPECT_EQ(r->sortingOrder(), 7);
}

TEST_F(RenderComponentsTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    auto* r = ReadInto<SpriteRenderer>(GameObject::Create("block"), "SpriteRenderer",
                                       R"({"color": "red", "drawMode": "wavy", "size": [1]})");
    EXPECT_EQ(r->color(), Color::White());
    EXPECT_EQ(r->drawMode(), SpriteDrawMode::Simple);
    // One error for each bad field: a colour that is not in hex form, an unknown draw mode and a
    // size with one number. A bad field does not stop the reading of the others.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    GameObject* fx = GameObject::Create("fx");
    // Inactive because only the settings are checked here; the system has no need to play.
    fx->SetActive(false);
    auto* ps = ReadInto<ParticleSystem>(fx, "ParticleSystem", R"({
        "maxParticles": 100000000, "startLifetime": "long", "emission": {"bursts": [{"count": [2, 4]}]},
        "shape": {"type": "sprite", "spriteRenderer": "missing/child"}})");
    // Too large a count is cut to the limit of 100000, while a value of the wrong type, like
    // "long", leaves the default lifetime of 5.
    EXPECT_EQ(ps->maxParticles(), 100000);
    EXPECT_EQ(ps->main().startLifetime.max, 5);
    ASSERT_EQ(ps->emission().bursts.size(), 1u);
    // A two-number array is read as a range, so [2, 4] has 4 as its maximum.
    EXPECT_EQ(ps->emission().bursts[0].count.max, 4);
    EXPECT_TRUE(log.Contains(
        "field 'shape.spriteRenderer' names 'missing/child', which is not in the template",
        LogLevel::Error));
}

TEST_F(RenderComponentsTest, ParticleShapeFindsTheSpriteRendererInsideTheTemplate) {
    GameObject* root = GameObject::Create("block");
    GameObject* mainSprite = GameObject::Create("mainSprite", root);
    auto* sprite = ReadInto<SpriteRenderer>(mainSprite, "SpriteRenderer",
                                            R"({"sprite": "Texture/Building/BrickWall"})");
    GameObject* fire = GameObject::Create("fire", root);
    const ComponentType* t = ComponentRegistry::Find("ParticleSystem");
    auto* ps = static_cast<ParticleSystem*>(t->add(*fire));
    // The context is rooted at the block, not at the object that holds the particle system, so
    // "mainSprite" is found as a sibling of "fire". ReadInto would root it at "fire", which is why
    // its steps are written out here.
    TemplateContext ctx(root);
    t->read(*ps, Json::parse(R"({"shape": {"type": "sprite", "spriteRenderer": "mainSprite"}})"),
            ctx);
    ctx.RunDeferred();
    EXPECT_EQ(ps->shape().spriteRenderer.get(), sprite);
}

TEST_F(RenderComponentsTest, LineIsABandOfItsWidthAlongItsPoints) {
    auto* line = ReadInto<LineRenderer>(GameObject::Create("LinkerLine"), "LineRenderer", R"({
        "positions": [[-1, 0, 0], [1, 0, 0], [1, 2, 0]], "startWidth": 0.5, "endWidth": 0.1,
        "color": "#00ff00"})");
    EXPECT_EQ(line->positionCount(), 3);
    const auto& vs = Collect().vertices();
    // Two vertices for each of the three points; the two segments take two triangles each, giving
    // 12 indices.
    ASSERT_EQ(vs.size(), 6u);
    // 108 pixels per unit: the start is 0.5 units wide, across the line.
    EXPECT_NEAR(vs[1].position.y - vs[0].position.y, 0.5f * 108, 0.1);
    EXPECT_NEAR(vs[0].position.x, vs[1].position.x, 1e-3);
    EXPECT_EQ(vs[0].color.g, 255);
    EXPECT_EQ(list.indices().size(), 12u);

    line->SetUseWorldSpace(false);
    line->gameObject()->SetPosition({2, 0, 0});
    // In local space the first point moves with its object: -1 + 2 = 1 unit right of the centre at
    // column 910. The line starts out horizontally, so its width does not shift x.
    EXPECT_NEAR(Collect().vertices()[0].position.x, 910 + 1 * 108, 0.1);
}

TEST_F(RenderComponentsTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
    GameObject* rocket = GameObject::Create("rocket");
    auto* trail = ReadInto<TrailRenderer>(
        rocket, "TrailRenderer",
        R"({"time": 0.5, "width": [[0, 0.3], [1, 0]], "minVertexDistance": 0.1})");
    for (int i = 0; i < 30; ++i) {
        // Each step of 0.2 is longer than the minimum distance of 0.1, so each frame drops a
        // point.
        rocket->SetPosition({i * 0.2f, 0, 0});
        engine.Frame(kFrame);
    }
    // Half a second of points at one per frame.
    EXPECT_NEAR(int(trail->pointCount()), 30, 1);
    EXPECT_FALSE(Collect().vertices().empty());
    for (int i = 0; i < 40; ++i) engine.Frame(kFrame);  // standing still
    // Forty frames outlast the half second, so the old points expire and a single one is left.
    EXPECT_EQ(trail->pointCount(), 1u);

    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);
    rocket->SetActive(false);
    rocket->SetActive(true);
    EXPECT_EQ(trail->pointCount(), 0u);
}

TEST_F(RenderComponentsTest, CameraReadsSizeAndBackground) {
    // The fixture's camera exists too, so the checks go through the returned pointer and not
    // through Camera::main().
    auto* cam =
        ReadInto<Camera>(GameObject::Create("Main Camera"), "Camera",
                         R"({"orthographicSize": 30, "backgroundColor": [0.1, 0.2, 0.3, 1]})");
    EXPECT_EQ(cam->orthographicSize(), 30);
    EXPECT_FLOAT_EQ(cam->backgroundColor().b, 0.3f);
}

}  // namespace
