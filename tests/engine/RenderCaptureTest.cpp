/*
 * Draws small scenes of generated PNGs through the offscreen and software renderers and compares
 * the pixels that come back with colours worked out by hand. The fixture writes the images and
 * sets up a camera with a green background; a test then creates a renderer, puts sprites in the
 * scene with Place, draws, and reads the frame back from a saved PNG or through ReadPixels. The
 * images have to be on disk before Place looks them up by path. The last two tests look at the
 * renderer's lifetime and at a failed capture instead of at colours.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

using namespace engine;

namespace {

// Hashes the coordinates into a colour, so a shifted, flipped or smoothed copy of the image would
// mismatch almost everywhere. The unsigned arithmetic may wrap freely, and alpha stays at 255 so
// blending leaves the colours exact.
uint32_t Noise(int x, int y) {
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return PackRGBA(uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), 255);
}

class RenderCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing here may need a display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        assets.Solid("Test/Red", 100, 100, PackRGBA(255, 0, 0, 255));
        assets.Solid("Test/Filler", 90, 30, PackRGBA(0, 0, 255, 255));
        assets.Png("Test/Noise", 64, 64, Noise);
        // 1 world unit = 100 pixels on a 1820 x 1080 screen.
        GameObject* cam = GameObject::Create("cam");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // The size is half the view's height: 1080 / (2 * 5.4) = 100 pixels per unit.
        camera->SetOrthographicSize(5.4f);
        camera->SetBackgroundColor({0, 1, 0, 1});
    }

    // Test/Red is one world unit square at scale 1, so for that sprite the scale is also the drawn
    // size in units.
    SpriteRenderer* Place(const char* path, Vec3 position, Vec3 scale = {1, 1, 1}) {
        GameObject* g = GameObject::Create(path);
        g->SetPosition(position);
        g->SetLocalScale(scale);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprites::Get(path));
        return r;
    }

    // Rows are packed without padding, top row first: x 877, y 540 at width 1820 is element 540 *
    // 1820 + 877 = 983677.
    static uint32_t At(const std::vector<uint32_t>& px, int w, int x, int yFromTop) {
        return px[size_t(yFromTop) * w + x];
    }

    // Declared before the engine so that it is destroyed after it: the asset folder and caches
    // outlast the scene.
    TempAssets assets;
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(RenderCaptureTest, OffscreenCaptureWritesAPngOfTheFrameWithoutADisplay) {
    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_TRUE(renderer);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(renderer->description().rfind("opengl", 0), 0u) << renderer->description();
    // Left half of the screen red: 9.1 units wide from the left edge.
    Place("Test/Red", {-4.55f, 0, 0}, {9.1f, 10.8f, 1});

    std::string path = (assets.root() / "frame.png").string();
    ASSERT_TRUE(renderer->Capture(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // IMG_Load picks the surface format from the file; converting to RGBA32 makes each pixel
    // comparable with PackRGBA.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(png->w, 1820);
    EXPECT_EQ(png->h, 1080);
    auto pixel = [&](int x, int y) {
        // The pitch is in bytes, so the row is found on a byte pointer before the cast to pixels.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(png->pixels) + y * png->pitch)[x];
    };
    // The sprite spans x -9.1 to 0, which is columns 0 to 909: 100 and 900 are red, 1700 is
    // background.
    EXPECT_EQ(pixel(100, 100), PackRGBA(255, 0, 0, 255));
    EXPECT_EQ(pixel(900, 1000), PackRGBA(255, 0, 0, 255));
    EXPECT_EQ(pixel(1700, 540), PackRGBA(0, 255, 0, 255));
    SDL_FreeSurface(png);
}

TEST_F(RenderCaptureTest, AtlasRegionDrawsPixelForPixel) {
    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_TRUE(renderer);
    // The other sprites of the folder share its atlas page, so the region is not at 0, 0.
    Place("Test/Filler", {-6, 3, 0});
    Place("Test/Noise", {0, 0, 0});
    const PixelRect& region = Sprites::Get("Test/Noise")->rect();
    // Keeps the test meaningful: with the region at the first padded position, the comparison
    // would say little about atlas offsets.
    ASSERT_FALSE(region.x == AtlasPacker::kPadding && region.y == AtlasPacker::kPadding);

    renderer->RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    // The 64-pixel sprite is centred: columns 878..941, rows 508..571 from the top.
    int wrong = 0;
    // Half of 64 is 32, so the corner is at 910 - 32 = 878 and 540 - 32 = 508. Mismatches are
    // counted to give one failure instead of up to 4096.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (At(px, w, 878 + x, 508 + y) != Noise(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
    // The column just left of the sprite must still be background, which catches an edge that
    // bleeds outwards.
    EXPECT_EQ(At(px, w, 877, 540), PackRGBA(0, 255, 0, 255));
}

TEST_F(RenderCaptureTest, SoftwareFallbackDrawsTheSameScene) {
    // Half the size of the other scenes in both directions: 50 pixels per unit, so the same red
    // sprite covers columns 0 to 454.
    auto renderer = Renderer::CreateSoftware(910, 540);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->description(), "software");
    Place("Test/Red", {-4.55f, 0, 0}, {9.1f, 10.8f, 1});
    renderer->RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    EXPECT_EQ(w, 910);
    EXPECT_EQ(engine.input().screenWidth(), 910);
    EXPECT_EQ(At(px, w, 50, 50), PackRGBA(255, 0, 0, 255));
    EXPECT_EQ(At(px, w, 850, 270), PackRGBA(0, 255, 0, 255));
}

TEST_F(RenderCaptureTest, AttachedRendererDrawsInTheFrameAndStopsWhenGone) {
    auto renderer = Renderer::CreateOffscreen(320, 200);
    ASSERT_TRUE(renderer);
    renderer->SetDrawEveryFrame(true);
    Place("Test/Red", {0, 0, 0});
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(renderer->drawList().itemCount(), 1u);
    // Destroys the renderer between two frames, so the second Frame has to run with nothing to
    // draw into.
    renderer.reset();
    engine.Frame(1 / 60.0f);  // the hook outlives the renderer harmlessly
    EXPECT_EQ(Renderer::Current(), nullptr);
}

TEST_F(RenderCaptureTest, CaptureToAnUnwritablePathFailsCleanly) {
    auto renderer = Renderer::CreateOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->Capture((assets.root() / "no/such/dir/frame.png").string()));
}

}  // namespace
