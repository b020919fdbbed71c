#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("borvale_png_" + std::to_string(::getpid()) + "_" + name + ".png");
}

// Sizes that give one strip, a few strips with uneven row counts, and a full frame.
TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1, 1}, Size{5, 63}, Size{33, 200}, Size{1820, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        std::vector<uint32_t> rgba(size_t(size.w) * size.h);
        for (size_t i = 0; i < rgba.size(); ++i) {
            uint32_t h = uint32_t(i) * 2654435761u;
            // Flat runs and noise, so both the matcher and the literals are exercised.
            rgba[i] = (i / 97) % 3 ? PackRGBA(40, 90, 200, 255)
                                   : PackRGBA(uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16),
                                              uint8_t(h >> 24));
        }
        std::string path = Scratch(std::to_string(size.w)).string();
        std::string error;
        ASSERT_TRUE(WritePng(path, rgba.data(), size.w, size.h, &error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(png->w, size.w);
        ASSERT_EQ(png->h, size.h);
        int wrong = 0;
        for (int y = 0; y < size.h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(png->pixels) + y * png->pitch);
            for (int x = 0; x < size.w; ++x) wrong += row[x] != rgba[size_t(y) * size.w + x];
        }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(png);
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
