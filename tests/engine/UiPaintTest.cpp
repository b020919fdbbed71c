/*
 * Builds small canvases, renders them in software and checks single pixels, so layout, sprite
 * slicing, masking and text are tested together. Expected positions are canvas units halved: a
 * control at 200 units starts at pixel 100. Paint must run after a change and before At, which
 * reads the last captured frame. The label test also drives a painter of its own to watch its text
 * cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestAssets.h"
#include "UiTestFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSprites.h"

using namespace engine;
using engine::testing::Placement;
using engine::testing::UiTest;

namespace {

constexpr uint32_t kRed = PackRGBA(255, 0, 0, 255);
constexpr uint32_t kGreen = PackRGBA(0, 255, 0, 255);
constexpr uint32_t kBlue = PackRGBA(0, 0, 255, 255);

// The interface drawn by the software renderer at 910 x 540: half the reference size, so one
// canvas unit is half a pixel.
class UiPaintTest : public UiTest {
protected:
    void SetUp() override {
        UiSprites::ResetLoader();
        // 64 x 64, a red 16-pixel border around a green middle.
        assets.Png("UI/Framed", 64, 64, [](int x, int y) {
            // Columns and rows 0 to 15 and 48 to 63 are red, leaving a 32 x 32 green middle that
            // matches the border of 16 in the index.
            bool edge = x < 16 || y < 16 || x >= 48 || y >= 48;
            return edge ? kRed : kGreen;
        });
        assets.Text("UI/_index.json",
                    R"({"sprites":[{"name":"Framed","pivot":[0.5,0.5],"border":[16,16,16,16]}]})");
        renderer = Renderer::CreateSoftware(910, 540);
        ASSERT_TRUE(renderer);
        UiPainter::AttachTo(*renderer);
        // The interface gets the same size as the renderer, or layout and pixels would disagree.
        Screen(910, 540);
    }
    void Paint() {
        renderer->RenderFrame();
        ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    }
    // Screen pixel (origin bottom-left, as the interface counts).
    uint32_t At(int x, int y) const { return px[size_t(h - 1 - y) * size_t(w) + size_t(x)]; }
    // With no sprite set the image paints as a flat rectangle of this colour; a null parent puts
    // it on the canvas.
    Image* Plain(const char* name, GameObject* parent, const Placement& p, Color c) {
        auto* image = Element(name, parent, p)->AddComponent<Image>();
        image->SetColor(c);
        return image;
    }

    TempAssets assets;
    std::unique_ptr<Renderer> renderer;
    // Rows are stored top first, which is why At flips y.
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

TEST_F(UiPaintTest, SlicedSpritesPlainColoursAndOrder) {
    Plain("back", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, Color{0, 0, 1, 1});
    // 400 x 200 canvas units at (200, 200): 200 x 100 pixels at (100, 100).
    auto* button =
        Control<Button>("PlayButton", nullptr, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {400, 200}});
    auto* image = button->gameObject()->GetComponent<Image>();
    image->SetSprite("UI/Framed");
    image->SetType(Image::Type::Sliced);
    Paint();
    EXPECT_EQ(At(50, 50), kBlue);
    // The red corner spans pixels 100 to 107 in both directions.
    EXPECT_EQ(At(103, 103), kRed) << "the border keeps its 16 units: 8 pixels";
    EXPECT_EQ(At(110, 150), kGreen) << "just inside the border";
    EXPECT_EQ(At(200, 150), kGreen);
    // The button ends at pixel 300 by 200, so its far corner covers 292 to 299 by 192 to 199.
    EXPECT_EQ(At(296, 196), kRed);
    EXPECT_EQ(At(305, 150), kBlue);

    // Held down, the button darkens by its pressed tint.
    Press({200, 150});
    Paint();
    // The mask 0xFF00 picks out the green byte, which must drop without reaching zero.
    uint32_t pressed = At(200, 150);
    EXPECT_LT(pressed & 0xFF00, kGreen & 0xFF00);
    EXPECT_GT(pressed & 0xFF00, 0u);
}

TEST_F(UiPaintTest, MasksClipTheirChildren) {
    GameObject* view =
        Element("Viewport", nullptr, {{0, 0}, {0, 0}, {0, 0}, {200, 200}, {200, 200}});
    view->AddComponent<RectMask>();
    Plain("row", view, {{0, 0}, {0, 0}, {0, 0}, {-100, -100}, {600, 600}}, Color::Red());
    Paint();
    // The viewport covers pixels 100 to 200 and the row 50 to 350, so the next two points lie on
    // the row but outside the mask.
    EXPECT_EQ(At(150, 150), kRed);
    EXPECT_NE(At(90, 150), kRed);
    EXPECT_NE(At(150, 210), kRed);
}

TEST_F(UiPaintTest, LabelsAreDrawnAndTheirTexturesKeptWhileShown) {
    Plain("back", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, Color{0, 0, 0, 1});
    auto* label = Element("label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 200}})
                      ->AddComponent<Text>();
    label->SetText("PLAY");
    label->SetFontSize(120);
    label->SetBold(true);
    label->SetColor(Color::Green());
    Paint();
    int lit = 0;
    // 600 x 200 units are 300 x 100 pixels, exactly the label's rectangle. Blended glyph edges
    // don't equal kGreen and aren't counted.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (At(x, y) == kGreen) ++lit;
    EXPECT_GT(lit, 300) << "the glyphs' insides are solid";

    // A separate painter starts with an empty cache, apart from the one attached to the renderer.
    UiPainter painter;
    UiDrawList list;
    for (int frame = 0; frame < 3; ++frame) {
        list.Clear();
        ui.BuildDrawList(list);
        painter.Draw(*renderer, list);
    }
    EXPECT_EQ(painter.cachedTextCount(), 1u) << "one texture for a label that does not change";
    label->SetText("Map 2");
    // This draws kTextKeepFrames + 2 times, long enough for the unused "PLAY" texture to expire.
    for (int frame = 0; frame <= UiPainter::kTextKeepFrames + 1; ++frame) {
        list.Clear();
        ui.BuildDrawList(list);
        painter.Draw(*renderer, list);
    }
    EXPECT_EQ(painter.cachedTextCount(), 1u) << "the old string's texture was let go";
}

}  // namespace
