#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Texture;

namespace engine {

// Packs straight-alpha colour bytes in the memory order R, G, B, A (SDL's RGBA32).
constexpr uint32_t PackRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}
constexpr uint8_t AlphaOf(uint32_t rgba) {
    return uint8_t(rgba >> 24);
}

// An image uploaded to the GPU lazily by whichever renderer draws it. Its pixels are kept in
// memory, or, for a texture with a pixel source, read from the source on first use (a draw,
// or a read such as a sprite's outline) and dropped again once the GPU holds them.
//
// Its width and height are the ones sprite rectangles are measured in; the pixels it holds
// may be fewer (art stored at a lower resolution than it was drawn at), and then a pixel
// read gives the stored pixel that covers it.
class Texture {
public:
    // Fills `rgba` with width x height pixels; false leaves the texture transparent.
    using PixelSource = std::function<bool(std::vector<uint32_t>& rgba)>;

    Texture(int width, int height);
    Texture(int width, int height, std::vector<uint32_t> rgba);
    Texture(int width, int height, PixelSource source);
    // Holds storedWidth x storedHeight pixels, from the source, for a width x height image.
    Texture(int width, int height, int storedWidth, int storedHeight, PixelSource source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int storedWidth() const { return storedWidth_; }
    int storedHeight() const { return storedHeight_; }
    // The stored pixels, rows from the top, RGBA32.
    const std::vector<uint32_t>& pixels() const {
        if (!resident_) Load();
        return pixels_;
    }
    uint32_t Pixel(int x, int y) const { return pixels()[StoredIndex(x, y)]; }
    // Whether the pixels are in memory now.
    bool resident() const { return resident_; }
    // Writes pixels; the GPU copy is refreshed before its next use. An edited texture keeps
    // its pixels in memory from then on.
    void SetPixel(int x, int y, uint32_t rgba);
    std::vector<uint32_t>& EditPixels();

    // A 1x1 opaque white texture for untextured shapes.
    static const Texture& White();

private:
    friend class Renderer;
    void Load() const;
    size_t StoredIndex(int x, int y) const {
        return size_t(y * storedHeight_ / height_) * storedWidth_ + size_t(x * storedWidth_ / width_);
    }
    // After an upload: frees the memory copy when the source can give it back.
    void DropPixels() const;

    int width_, height_;
    int storedWidth_, storedHeight_;
    PixelSource source_;
    mutable std::vector<uint32_t> pixels_;
    mutable bool resident_ = true;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuOwner_ = 0;  // id of the renderer that made gpu_
    mutable bool gpuStale_ = true;
};

}  // namespace engine
