/*
 * Draws a line through a real camera and draw list and measures the resulting vertices, which are
 * in pixels. The fixture holds one camera and one 20 pixel wide line; tests add points, call
 * Redraw to turn them into a drawn shape, then call Collect to gather vertices for the camera's
 * current view. Zoom and width are changed between collects without another Redraw, so the width
 * has to be worked out at collect time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScreenWidthLine.h"

using namespace engine;

namespace {

class ScreenWidthLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 40 × 20 pixels: one copy is twice as long as the line is wide.
        assets.Solid("Texture/PathDash", 40, 20, PackRGBA(255, 255, 255, 255));
        GameObject* cam = GameObject::Create("cam");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Size 5 is half the view height, so 10 units fill the screen from top to bottom: 1080
        // pixels at 108 pixels per unit.
        camera->SetOrthographicSize(5);
        line = GameObject::Create("Path")->AddComponent<ScreenWidthLine>();
        line->SetWidthPixels(20);
    }
    // Refills the one shared list from the camera as it stands now. The returned reference is to
    // that list, so finish with its vertices before collecting again.
    DrawList& Collect() {
        list.Begin(camera->BuildView());
        RenderWorld::Collect(list);
        list.Finish();
        return list;
    }
    // The line's thickness where it starts, in pixels.
    float StartWidthPixels() {
        // The first two vertices are the two edges of the band at its start, so their distance is
        // the width. An empty list gives 0.
        const auto& vs = Collect().vertices();
        if (vs.size() < 2) return 0;
        return std::hypot(vs[1].position.x - vs[0].position.x, vs[1].position.y - vs[0].position.y);
    }

    TempAssets assets;
    Engine engine;
    DrawList list;
    Camera* camera = nullptr;
    ScreenWidthLine* line = nullptr;
};

TEST_F(ScreenWidthLineTest, KeepsItsPixelWidthAtEveryZoom) {
    line->AddPoint({-2, 0, 0});
    line->AddPoint({0, 1, 0});
    line->AddPoint({2, 0, 0});
    line->Redraw();
    for (float size : {2.0f, 5.0f, 30.0f}) {
        camera->SetOrthographicSize(size);
        EXPECT_NEAR(StartWidthPixels(), 20, 0.05) << "orthographic size " << size;
    }
    line->SetWidthPixels(8);
    EXPECT_NEAR(StartWidthPixels(), 8, 0.05);
}

TEST_F(ScreenWidthLineTest, ShowsCollectedPointsOnlyOnRedrawAndClearsWithOrWithoutIt) {
    line->AddPoint({-2, 0, 0});
    line->AddPoint({2, 0, 0});
    EXPECT_TRUE(Collect().vertices().empty()) << "collected, not yet drawn";
    line->Redraw();
    EXPECT_FALSE(Collect().vertices().empty());

    // Empties the points but leaves the drawn shape alone; only a redraw takes it off the screen.
    line->Clear(false);
    EXPECT_TRUE(line->points().empty());
    EXPECT_FALSE(Collect().vertices().empty()) << "cleared without a redraw: still on screen";
    line->Clear(true);
    EXPECT_TRUE(Collect().vertices().empty());
}

TEST_F(ScreenWidthLineTest, RepeatsItsTextureAlongTheLineWithAShorterLastCopy) {
    line->SetTexture(Sprites::Get("Texture/PathDash"));
    // 108 pixels per unit: 410 px long, one copy every 40 px, so ten whole copies and a quarter.
    line->AddPoint({0, 0, 0});
    line->AddPoint({410 / 108.0f, 0, 0});
    line->Redraw();
    const auto& vs = Collect().vertices();
    // 410 / 40 = 10.25, so ten whole quads and one short one, with 4 vertices each: 44.
    ASSERT_EQ(vs.size(), 11u * 4) << "each copy is one quad of its own";
    EXPECT_NEAR(vs[4].position.x - vs[0].position.x, 40, 0.05);
    float firstU = vs[0].tex_coord.x;
    // Vertices 0 and 2 of a quad lie at its two ends. The eleventh quad starts at vertex 40 and is
    // 10 pixels long, so it spans 10 / 40 = 0.25 of the texture range of a whole one. Comparing
    // the two spans avoids assuming that the texture runs from 0 to 1.
    float wholeU = vs[2].tex_coord.x - firstU;
    float lastU = vs[42].tex_coord.x - vs[40].tex_coord.x;
    EXPECT_NEAR(lastU / wholeU, 0.25, 0.01);

    line->SetTexture(nullptr);
    EXPECT_EQ(Collect().vertices().size(), 4u) << "untextured: one band";
}

TEST_F(ScreenWidthLineTest, FollowsCornersOfAPathAcrossTiles) {
    line->SetTexture(Sprites::Get("Texture/PathDash"));
    line->AddPoint({0, 0, 0});
    line->AddPoint({1, 0, 0});
    line->AddPoint({1, 1, 0});
    line->Redraw();
    // Every vertex stays within half the width of the L.
    float half = 10 / 108.0f + 1e-3f;
    View view = camera->BuildView();
    for (const SDL_Vertex& v : Collect().vertices()) {
        // Turns pixels back into world units: x counts from the left edge of the view, y from the
        // top edge downwards, hence the minus sign.
        float x = view.center.x - view.halfWidth + v.position.x / 108.0f;
        float y = view.center.y + view.halfHeight - v.position.y / 108.0f;
        // The L has a bottom leg from (0,0) to (1,0) and a side leg from (1,0) to (1,1). Each is
        // widened by half the line width on all sides, so a corner spike longer than that fails.
        bool nearBottom = x >= -half && x <= 1 + half && std::abs(y) <= half;
        bool nearSide = std::abs(x - 1) <= half && y >= -half && y <= 1 + half;
        EXPECT_TRUE(nearBottom || nearSide) << x << ", " << y;
    }
}

}  // namespace
