/*
 * Loads a scene built from real assets and checks it in two ways: where its controls land at
 * several screen sizes, and whether an offscreen frame holds a real picture. The fixture points
 * the global asset root at the build's assets, reads the project settings and sorting layers, then
 * loads the scene, and puts the root back afterwards. Without the environment variable the tests
 * are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

using engine::AssetRoot;
using engine::Engine;
using engine::GameObject;
using engine::LoadProjectSettings;
using engine::RectTransform;
using engine::Renderer;
using engine::Resources;
using engine::Scenes;
using engine::SortingLayers;
using engine::UiPainter;
using engine::UiRect;

namespace {

// The look scene, with the game's real generated assets from the build tree.
class LookSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* assets = std::getenv("BORVALE_ASSETS");
        if (!assets) GTEST_SKIP() << "BORVALE_ASSETS is not set";
        previous_ = AssetRoot::Get();
        AssetRoot::Set(assets);
        // The cache outlives a change of root, so texts and sprites loaded under the old one have
        // to go.
        Resources::ClearCache();
        auto settings = nlohmann::json::parse(*Resources::Text("ProjectSettings"));
        LoadProjectSettings(settings);
        SortingLayers::Read(settings["sortingLayers"]);
        Scenes::Install(engine);
        ASSERT_TRUE(engine.LoadSceneNow("LookTest"));
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too; previous_ is then still empty and the root,
        // never changed, is left alone.
        if (!previous_.empty()) AssetRoot::Set(previous_);
        Resources::ClearCache();
    }
    UiRect RectOf(const char* name) {
        GameObject* g = GameObject::Find(name);
        EXPECT_NE(g, nullptr) << name;
        // EXPECT_NE doesn't end the test, so a missing control gives an empty rect instead of a
        // null access.
        return g ? g->GetComponent<RectTransform>()->WorldRect() : UiRect{};
    }

    Engine engine;
    std::string previous_;
};

struct Placement {
    int width, height;
    const char* control;
    float x, y, w, h;  // screen pixels, origin bottom-left
};

TEST_F(LookSceneTest, ControlsSitWhereTheirAnchorsSay) {
    // Canvas height is 1080 units at every size; a bottom strip 30 units in from the sides.
    const Placement cases[] = {
        {1820, 1080, "LookButton", 70, 80, 260, 100},
        {1820, 1080, "LookGrid", 1190, 40, 300, 180},
        {1820, 1080, "Title", 30, 1000, 700, 60},
        {1280, 960, "LookButton", 70 * 960 / 1080.f, 80 * 960 / 1080.f, 260 * 960 / 1080.f,
         100 * 960 / 1080.f},
        {1280, 960, "LookGrid", (1440 - 30 - 300 - 300) * 960 / 1080.f, 40 * 960 / 1080.f,
         300 * 960 / 1080.f, 180 * 960 / 1080.f},
        {2400, 1080, "LookGrid", 2400 - 30 - 300 - 300, 40, 300, 180},
    };
    // At 1280x960 a unit is 960 / 1080 = 0.889 pixels and the canvas is 1440 units wide, so the
    // grid's left edge is (1440 - 630) * 0.889 = 720 pixels.
    for (const Placement& c : cases) {
        engine.input().SetScreenSize(c.width, c.height);
        engine.Frame(1 / 60.0f);
        UiRect r = RectOf(c.control);
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        EXPECT_NEAR(r.x, c.x, 0.5f);
        EXPECT_NEAR(r.y, c.y, 0.5f);
        EXPECT_NEAR(r.width, c.w, 0.5f);
        EXPECT_NEAR(r.height, c.h, 0.5f);
    }
}

TEST_F(LookSceneTest, RendersAVisibleFrameWithoutADisplay) {
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f);
    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_NE(renderer, nullptr);
    UiPainter::AttachTo(*renderer);
    renderer->RenderFrame();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    EXPECT_EQ(w, 1820);
    EXPECT_EQ(h, 1080);
    // Materials, effects and controls give thousands of colours; a blank frame gives one.
    std::set<uint32_t> colours;
    // Every seventh pixel is enough: 1820 * 1080 / 7 = 280,800 samples.
    for (size_t i = 0; i < pixels.size(); i += 7) colours.insert(pixels[i]);
    EXPECT_GT(colours.size(), 2000u);
    // The button's green shows where its rect says (y flipped: rows run from the top).
    uint32_t p = pixels[static_cast<size_t>(1080 - 130) * 1820 + 100];
    // Red is in the lowest byte. The point is 100 from the left and 130 from the bottom, inside
    // the button's 70 to 330 by 80 to 180.
    uint8_t r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    EXPECT_GT(g, r);
    EXPECT_GT(g, b);
}

}  // namespace
