/*
 * Writes a small packed sprite folder, a raw page file plus a JSON index, and checks how Sprites
 * and Texture read it. Sprites are built from the index, and a page's pixels are read when
 * something first asks for them. Tests that rewrite the folder call Sprites::Reset before they
 * look sprites up again. The last test feeds a Texture from a callback, without files, to count
 * how often its pixels are read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RenderTestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"

using namespace engine;

namespace {

constexpr int kPageW = 8, kPageH = 4;

// The colour tells the position, so a wrong row or column shows up: (5, 2) gives red 50 and green
// 40. The largest values, 70 and 60, fit a byte.
uint32_t PagePixel(int x, int y) {
    return PackRGBA(uint8_t(10 * x), uint8_t(20 * y), 7, 255);
}

// A folder as the asset tool packs it: two sprites on one 8 x 4 page.
class PackedSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePage("_atlas0.bin", kPageW, kPageH, size_t(kPageW) * kPageH);
        Index(R"([{"file": "_atlas0.bin", "size": [8, 4]}])",
              R"({"name": "Left", "pivot": [0.5, 0], "border": [1, 0, 1, 0], "page": 0,
                  "rect": [0, 0, 3, 4]},
                 {"name": "Right", "page": 0, "rect": [4, 1, 4, 2]})");
    }
    // The header says `w` x `h`; `pixels` of them follow, rows `w` long.
    void WritePage(const std::string& name, int w, int h, size_t pixels,
                   uint32_t (*pixel)(int, int) = PagePixel) const {
        std::string bytes = "BVATLAS1";
        // Width and height are 32-bit numbers with the low byte first, so 8 becomes 08 00 00 00 on
        // every machine. An intact 8 x 4 page takes 8 + 8 + 32 * 4 = 144 bytes.
        for (uint32_t v : {uint32_t(w), uint32_t(h)})
            for (int i = 0; i < 4; ++i) bytes += char(v >> (8 * i));
        for (size_t i = 0; i < pixels; ++i) {
            uint32_t p = pixel(int(i % size_t(w)), int(i / size_t(w)));
            bytes.append(reinterpret_cast<const char*>(&p), 4);
        }
        assets.Text("Props/" + name, bytes);
    }
    // `pages` is a whole JSON array, but `sprites` is a bare list of objects; its brackets are
    // added here.
    void Index(const std::string& pages, const std::string& sprites) const {
        assets.Text("Props/_index.json",
                    R"({"pages": )" + pages + R"(, "sprites": [)" + sprites + "]}");
    }
    TempAssets assets;
};

TEST_F(PackedSpritesTest, SpritesComeFromTheIndexAndPixelsOnlyWhenFirstRead) {
    const Sprite* left = Sprites::Get("Props/Left");
    const Sprite* right = Sprites::Get("Props/Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->texture(), right->texture());
    EXPECT_EQ(right->rect().x, 4);
    EXPECT_EQ(right->rect().y, 1);
    EXPECT_EQ(right->rect().w, 4);
    EXPECT_EQ(left->pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(left->border().left, 1);
    // 4 pixels high at 100 pixels to the unit.
    EXPECT_FLOAT_EQ(left->size().y, 0.04f);
    EXPECT_FALSE(left->texture()->resident());

    // Rows count from the bottom in sprite pixels: (0, 0) of Right is page pixel (4, 2).
    EXPECT_EQ(right->AlphaAt(0, 0), 255);
    // The read through Right loaded the page for Left as well, as they share one texture.
    EXPECT_TRUE(left->texture()->resident());
    EXPECT_EQ(right->texture()->Pixel(5, 2), PagePixel(5, 2));
}

uint32_t StoredPixel(int x, int y) {
    return PackRGBA(uint8_t(50 * x), uint8_t(100 * y), 9, 255);
}

// Art kept at half resolution: the sprites keep their rectangles and world sizes, and a read
// of a page pixel gives the stored pixel that covers it.
TEST_F(PackedSpritesTest, PageStoredAtHalfSizeKeepsTheSpritesMeasures) {
    Sprites::Reset();
    WritePage("_atlas0.bin", kPageW / 2, kPageH / 2, size_t(kPageW / 2) * (kPageH / 2),
              StoredPixel);
    Index(R"([{"file": "_atlas0.bin", "size": [8, 4], "stored": [4, 2]}])",
          R"({"name": "Right", "page": 0, "rect": [4, 1, 4, 2]})");
    const Sprite* right = Sprites::Get("Props/Right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->rect().x, 4);
    EXPECT_FLOAT_EQ(right->size().x, 0.04f);
    EXPECT_EQ(right->texture()->width(), kPageW);
    EXPECT_EQ(right->texture()->storedWidth(), kPageW / 2);
    // Coordinates stay those of the full page and are halved downwards: (5, 2) reads stored pixel
    // (2, 1).
    EXPECT_EQ(right->texture()->Pixel(5, 2), StoredPixel(2, 1));
    EXPECT_EQ(right->texture()->Pixel(7, 3), StoredPixel(3, 1));
    EXPECT_EQ(right->AlphaAt(0, 1), 255);

    Engine engine;
    auto renderer = Renderer::CreateOffscreen(16, 16);
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->Upload(*right->texture()));
}

TEST_F(PackedSpritesTest, BrokenPackedFolderIsLoggedAndKeepsWhatIsSound) {
    struct Case {
        const char* what;
        std::string pages, sprites;
        size_t pagePixels;
        int sprites_loaded;
        bool pixelsIntact;
    };
    const std::string page = R"([{"file": "_atlas0.bin", "size": [8, 4]}])";
    const std::string one = R"({"name": "Left", "page": 0, "rect": [0, 0, 3, 4]})";
    // One fault per case, and one error for it: when a page is refused, the sprite on it goes too,
    // without a second message. The rectangle off the page ends at 6 + 3 = 9 where the page is 8
    // wide.
    const Case cases[] = {
        {"page file cut short", page, one, 5, 1, false},
        {"rectangle off the page", page, one + R"(, {"name": "Out", "page": 0, "rect": [6, 0, 3, 4]})",
         32, 1, true},
        {"page that does not exist", page, one + R"(, {"name": "Lost", "page": 3, "rect": [0, 0, 1, 1]})",
         32, 1, true},
        {"page outside the folder", R"([{"file": "../_atlas0.bin", "size": [8, 4]}])", one, 32, 0,
         true},
        {"absurd page size", R"([{"file": "_atlas0.bin", "size": [8, 100000]}])", one, 32, 0, true},
        {"stored larger than the page",
         R"([{"file": "_atlas0.bin", "size": [8, 4], "stored": [16, 4]}])", one, 32, 0, true},
        {"stored size that is no size",
         R"([{"file": "_atlas0.bin", "size": [8, 4], "stored": "half"}])", one, 32, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sprites::Reset();
        WritePage("_atlas0.bin", kPageW, kPageH, c.pagePixels);
        Index(c.pages, c.sprites);
        LogCapture log;
        auto all = Sprites::All("Props");
        ASSERT_EQ(int(all.size()), c.sprites_loaded);
        if (!all.empty()) {
            // Pixel (2, 3) is number 3 * 8 + 2 = 26, past the 5 that the short file holds, so that
            // case reads 0.
            uint32_t corner = all[0]->texture()->Pixel(2, 3);
            EXPECT_EQ(corner, c.pixelsIntact ? PagePixel(2, 3) : 0u);
        }
        // Counted after the pixel read, so that it covers faults met in the page file as well as
        // in the index.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(TextureSourceTest, PixelsAreDroppedOnceUploadedAndReadAgainWhenAsked) {
    Engine engine;
    int reads = 0;
    // Captures `reads` by reference, so the counter has to outlive the texture. The 4 pixels fill
    // 2 x 2.
    Texture texture(2, 2, [&reads](std::vector<uint32_t>& rgba) {
        ++reads;
        rgba.assign(4, PackRGBA(1, 2, 3, 255));
        return true;
    });
    EXPECT_EQ(reads, 0);
    auto renderer = Renderer::CreateOffscreen(16, 16);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->Upload(texture));
    EXPECT_EQ(reads, 1);
    // The copy in memory can go because the callback can supply it again, as the second read below
    // shows.
    EXPECT_FALSE(texture.resident());
    ASSERT_TRUE(renderer->Upload(texture));  // already on the GPU: nothing read
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(texture.Pixel(1, 1), PackRGBA(1, 2, 3, 255));
    EXPECT_EQ(reads, 2);

    // Edited pixels have no source to come back from, so they stay.
    texture.SetPixel(0, 0, PackRGBA(9, 9, 9, 255));
    ASSERT_TRUE(renderer->Upload(texture));
    EXPECT_TRUE(texture.resident());
    EXPECT_EQ(texture.Pixel(0, 0), PackRGBA(9, 9, 9, 255));
}

}  // namespace
