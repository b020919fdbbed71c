/*
 * Packs small generated images into atlas pages and checks that each sprite keeps its pixels, its
 * gutter and its place in the folder's order. The fixture writes four PNG files to temporary
 * assets, and the tests then load them through Sprites, with or without an index file. A separate
 * test drives AtlasPacker directly with sizes alone, to check that pages fill up without overlaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestAssets.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Sprites.h"

using namespace engine;

namespace {

// Distinct, opaque, position-dependent pixels, so that a misplaced copy cannot pass.
uint32_t Pattern(int seed, int x, int y) {
    // The casts wrap at 256, which is fine here: the values only need to differ between neighbours
    // and between files. The seed is the file's index in kFiles.
    return PackRGBA(uint8_t(x * 7 + seed * 31), uint8_t(y * 13 + seed),
                    uint8_t((x ^ y) * 5 + seed * 3), 255);
}

struct SpriteFile {
    const char* name;
    int w, h;
};
// Deliberately not in name order, so a result sorted by name cannot be mistaken for one in the
// order the files were written.
const SpriteFile kFiles[] = {{"Wall", 37, 53}, {"Pane", 64, 20}, {"Zeta", 5, 5}, {"Beam", 300, 12}};

class RenderAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i)
            assets.Png(std::string("Texture/Building/") + kFiles[i].name, kFiles[i].w, kFiles[i].h,
                       [i](int x, int y) { return Pattern(i, x, y); });
    }
    TempAssets assets;
};

TEST_F(RenderAtlasTest, PackingKeepsEverySpritesPixelsAndItsGutter) {
    auto all = Sprites::All("Texture/Building");
    ASSERT_EQ(all.size(), 4u);
    for (const Sprite* s : all) {
        // Finds which file the sprite came from, because All returns them in its own order; that
        // index is also the seed of the expected pixels.
        int i = 0;
        while (s->name() != kFiles[i].name) ++i;
        SCOPED_TRACE(s->name());
        ASSERT_EQ(s->rect().w, kFiles[i].w);
        ASSERT_EQ(s->rect().h, kFiles[i].h);
        const Texture& page = *s->texture();
        const PixelRect& r = s->rect();
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(page.Pixel(r.x + x, r.y + y), Pattern(i, x, y)) << x << "," << y;
        // The gutter repeats the edge, so filtering at the border never reads a neighbour.
        EXPECT_EQ(page.Pixel(r.x - 1, r.y), Pattern(i, 0, 0));
        // The last column of the sprite is r.x + r.w - 1, so this reads the second column outside
        // it: the gutter must be at least two pixels wide on this side.
        EXPECT_EQ(page.Pixel(r.x + r.w + 1, r.y + r.h - 1), Pattern(i, r.w - 1, r.h - 1));
    }
}

TEST_F(RenderAtlasTest, IndexGivesOrderPivotAndBorderElseNamesSort) {
    // "Ghost" has no image and must be skipped without leaving a gap. "Beam" and "Zeta" have
    // images but no entry, so they follow the listed ones.
    assets.Text("Texture/Building/_index.json", R"({"sprites": [
        {"name": "Pane", "pivot": [0.5, 0], "border": [1, 2, 3, 4]},
        {"name": "Ghost"},
        {"name": "Wall"}]})");
    auto all = Sprites::All("Texture/Building");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name(), "Pane");
    EXPECT_EQ(all[1]->name(), "Wall");
    EXPECT_EQ(all[2]->name(), "Beam");  // not listed: after the listed ones, by name
    EXPECT_EQ(all[3]->name(), "Zeta");
    EXPECT_EQ(all[0]->pivot(), (Vec2{0.5f, 0}));
    // The four border numbers are all different, so this shows that the last one is the top.
    EXPECT_EQ(all[0]->border().top, 4);
    // "Wall" gives no pivot in the index and gets the centre.
    EXPECT_EQ(all[1]->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(all[0]->path(), "Texture/Building/Pane");
    // Sizes in world units need no renderer.
    EXPECT_FLOAT_EQ(all[1]->size().x, 0.37f);
    EXPECT_FLOAT_EQ(all[1]->size().y, 0.53f);
}

TEST_F(RenderAtlasTest, BadIndexFallsBackToNameOrder) {
    assets.Text("Texture/Building/_index.json", "{not json");
    LogCapture log;
    auto all = Sprites::All("Texture/Building");
    // A broken index costs one error and the custom order, but none of the sprites.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->name(), "Beam");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RenderAtlasTest, MissingSpriteIsNullAndLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(Sprites::Get("Texture/Building/Nope"), nullptr);
    EXPECT_EQ(Sprites::Get("Texture/Building/Nope"), nullptr);
    EXPECT_EQ(Sprites::Get("Texture/NoFolder/Nope"), nullptr);
    // Three lookups but two warnings: the repeated path is reported once, and the path in the
    // missing folder once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    ASSERT_NE(Sprites::Get("Texture/Building/Wall"), nullptr);
    // In name order the list is Beam, Pane, Wall, Zeta, so index 2 is the wall. Both calls must
    // return the same Sprite object, not equal copies.
    EXPECT_EQ(Sprites::Get("Texture/Building/Wall"), Sprites::All("Texture/Building")[2]);
}

TEST(AtlasPackerTest, ManyImagesSpillOntoMorePagesWithoutOverlap) {
    std::vector<AtlasPacker::Size> sizes;
    // Widths run from 20 to 74 and heights from 30 to 74. Together they cover about 144,000
    // pixels, more than two pages of 256 by 256 can hold even before padding.
    for (int i = 0; i < 60; ++i) sizes.push_back({20 + i % 7 * 9, 30 + i % 5 * 11});
    sizes.push_back({400, 10});  // wider than a page: gets a page of its own width
    auto result = AtlasPacker::Pack(sizes, 256);
    ASSERT_GT(result.pages.size(), 1u);
    const int pad = AtlasPacker::kPadding;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& a = result.placements[i];
        const auto& page = result.pages[a.page];
        // A placement is the corner of the image itself, so its padding must also fit between that
        // corner and the page edge.
        EXPECT_GE(a.x - pad, 0);
        EXPECT_GE(a.y - pad, 0);
        EXPECT_LE(a.x + sizes[i].w + pad, page.w);
        EXPECT_LE(a.y + sizes[i].h + pad, page.h);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& b = result.placements[j];
            if (a.page != b.page) continue;
            // Two images on a page are apart if a gap separates them on at least one side. Each
            // brings its own padding, so the gap has to be two pads wide or one gutter would
            // overwrite the other.
            bool apart = a.x + sizes[i].w + pad <= b.x - pad ||
                         b.x + sizes[j].w + pad <= a.x - pad ||
                         a.y + sizes[i].h + pad <= b.y - pad || b.y + sizes[j].h + pad <= a.y - pad;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

}  // namespace
