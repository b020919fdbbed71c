#pragma once

#include <cstddef>
#include <cstdint>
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

// An image kept in memory, so that headless runs can read sprite sizes and outlines, and
// uploaded to the GPU lazily by whichever renderer draws it.
class Texture {
public:
    Texture(int width, int height);
    Texture(int width, int height, std::vector<uint32_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, RGBA32.
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    // Writes pixels; the GPU copy is refreshed before its next use.
    void SetPixel(int x, int y, uint32_t rgba);
    std::vector<uint32_t>& EditPixels();

    // A 1x1 opaque white texture for untextured shapes.
    static const Texture& White();

private:
    friend class Renderer;
    int width_, height_;
    std::vector<uint32_t> pixels_;
    mutable SDL_Texture* gpu_ = nullptr;
    mutable uint64_t gpuOwner_ = 0;  // id of the renderer that made gpu_
    mutable bool gpuStale_ = true;
};

}  // namespace engine
