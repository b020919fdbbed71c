/*
 * Gives a test an asset root of its own in the system's temporary folder. The constructor makes
 * the folder, points the global AssetRoot at it and empties the caches; the destructor puts the
 * earlier root back and deletes the folder. Root and caches are shared by the whole process, so
 * overlapping instances must end in reverse order of creation.
 */
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"

// A throwaway asset root for render tests: PNGs and index files written on demand, removed
// (and the sprite and resource caches forgotten) when it goes.
class TempAssets {
public:
    using PixelFn = std::function<uint32_t(int x, int y)>;

    TempAssets() {
        static int counter = 0;
        // The process id keeps parallel test runs apart, and the counter keeps instances within
        // one run apart.
        root_ = std::filesystem::temp_directory_path() /
                ("borvale_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        // Has to be read before the next line replaces it.
        previous_ = engine::AssetRoot::Get();
        engine::AssetRoot::Set(root_.string());
        engine::Sprites::Reset();
        engine::Resources::ClearCache();
    }
    ~TempAssets() {
        engine::Sprites::Reset();
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(previous_);
        std::error_code ec;
        // The error_code form reports failure without throwing a filesystem error, which must not
        // leave a destructor.
        std::filesystem::remove_all(root_, ec);
    }

    // `pixel(x, y)` gives RGBA32 with y counted from the top row.
    void Png(const std::string& path, int w, int h, const PixelFn& pixel) const {
        // Paths come without an extension, as sprites are looked up: "Test/Red" is written as
        // Test/Red.png.
        std::filesystem::path file = root_ / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                    pixel(x, y);
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    void Solid(const std::string& path, int w, int h, uint32_t rgba) const {
        Png(path, w, h, [rgba](int, int) { return rgba; });
    }
    // Unlike Png, takes the path with its extension. The temporary stream closes at the end of its
    // statement, so the file is complete on return.
    void Text(const std::string& path, const std::string& text) const {
        std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::string previous_;
};
