/*
 * Writes images with WritePng, loads them again through SDL_image and compares every pixel, over
 * sizes and contents chosen to drive the compressor down different paths. Pattern produces the
 * expected pixels, Scratch names a temporary file and ReadBack returns the decoded image as
 * tightly packed RGBA. A last test checks that a failed write reports its reason.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The process id keeps test processes running side by side from overwriting each other's files.
std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("borvale_png_" + std::to_string(::getpid()) + "_" + name + ".png");
}

// Pixels that give the writer every case: runs along a row (a match one pixel back), columns
// (a match one row back), and noise (literals).
uint32_t Pattern(size_t i, int width) {
    // Unsigned multiplication wraps, which scatters the bits of neighbouring indices and makes
    // noise that is the same on every run.
    uint32_t h = uint32_t(i) * 2654435761u;
    int x = int(i % size_t(width)), y = int(i / size_t(width));
    // Counts by pixel index, not by column, so these runs of 97 equal pixels carry on across row
    // ends. The earlier tests win: such a run also covers the columns and clear rows below.
    if ((i / 97) % 3 == 1) return PackRGBA(40, 90, 200, 255);
    if (x % 7 == 3) return PackRGBA(uint8_t(x), 10, 20, 255);  // the same down every row
    if (y % 5 == 2) return PackRGBA(0, 0, 0, 0);
    return PackRGBA(uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16), uint8_t(h >> 24));
}

// Returns an empty vector if loading fails or the size differs, so the caller's size check stops
// the test before any pixel is compared.
std::vector<uint32_t> ReadBack(const std::string& path, int w, int h) {
    std::vector<uint32_t> out;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return out;
    // The loader may pick another pixel format, so the surface is converted to bytes in R, G, B, A
    // order first.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(png->w, w);
    EXPECT_EQ(png->h, h);
    if (png->w == w && png->h == h)
        for (int y = 0; y < h; ++y) {
            // Rows are copied one at a time because a surface's pitch may be larger than its width
            // in bytes.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(png->pixels) +
                                                                y * png->pitch);
            out.insert(out.end(), row, row + w);
        }
    SDL_FreeSurface(png);
    return out;
}

// One strip, a few strips with uneven row counts, a full frame, a single flat colour (runs
// longer than a match), and rows too long for a match to reach the row above.
TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    struct Case {
        int w, h;
        bool flat;
        PixelOrder order;
    };
    // In the last case a row takes 8200 * 4 = 32,800 bytes, more than the 32,768 that deflate can
    // look back.
    for (Case c : {Case{1, 1, false, PixelOrder::Rgba}, Case{5, 63, false, PixelOrder::Rgba},
                   Case{33, 200, false, PixelOrder::Bgra}, Case{1820, 1080, false, PixelOrder::Rgba},
                   Case{1820, 1080, false, PixelOrder::Bgra}, Case{300, 130, true, PixelOrder::Rgba},
                   Case{8200, 3, false, PixelOrder::Rgba}}) {
        const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) +
                                 (c.flat ? "_flat" : "") +
                                 (c.order == PixelOrder::Bgra ? "_bgra" : "");
        SCOPED_TRACE(name);
        std::vector<uint32_t> rgba(size_t(c.w) * c.h);
        for (size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = c.flat ? PackRGBA(200, 30, 30, 255) : Pattern(i, c.w);
        std::vector<uint32_t> given = rgba;
        // Only the input has red and blue swapped. The expected pixels stay RGBA, since the file
        // must read back the same whichever order was given.
        if (c.order == PixelOrder::Bgra)
            for (uint32_t& p : given) {
                auto* b = reinterpret_cast<uint8_t*>(&p);
                std::swap(b[0], b[2]);
            }
        std::string path = Scratch(name).string();
        std::string error;
        ASSERT_TRUE(WritePng(path, given.data(), c.w, c.h, &error, c.order)) << error;
        std::vector<uint32_t> back = ReadBack(path, c.w, c.h);
        ASSERT_EQ(back.size(), rgba.size());
        int wrong = 0;
        // Mismatches are summed into one check; a full frame has nearly two million pixels and
        // could otherwise print as many failures.
        for (size_t i = 0; i < rgba.size(); ++i) wrong += back[i] != rgba[i];
        EXPECT_EQ(wrong, 0);
        if (c.flat) {
            // Raw, this image is 300 * 130 * 4 = 156,000 bytes, so the limit fails if long runs
            // are not really compressed.
            EXPECT_LT(std::filesystem::file_size(path), 4096u);
        }
        std::filesystem::remove(path);
    }
}

TEST(PngWriterTest, UnwritablePathFailsWithTheReason) {
    uint32_t pixel = PackRGBA(1, 2, 3, 4);
    std::string error;
    EXPECT_FALSE(WritePng("/no/such/folder/x.png", &pixel, 1, 1, &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

}  // namespace
