/*
 * Keeps an image's pixels in memory or reads them from a source when they are needed. Load and
 * DropPixels move a sourced texture in and out of memory, with resident_ telling which state
 * holds. Editing cuts the tie to the source, so the pixels then stay.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(int width, int height)
    : width_(width),
      height_(height),
      storedWidth_(width),
      storedHeight_(height),
      pixels_(size_t(width) * height, 0) {}

Texture::Texture(int width, int height, std::vector<uint32_t> rgba)
    : width_(width),
      height_(height),
      storedWidth_(width),
      storedHeight_(height),
      pixels_(std::move(rgba)) {
    // A buffer of the wrong size is cut or padded with transparent pixels, so that stored indexes
    // stay in range.
    pixels_.resize(size_t(width) * height, 0);
}

Texture::Texture(int width, int height, PixelSource source)
    : Texture(width, height, width, height, std::move(source)) {}

Texture::Texture(int width, int height, int storedWidth, int storedHeight, PixelSource source)
    : width_(width),
      height_(height),
      storedWidth_(storedWidth),
      storedHeight_(storedHeight),
      source_(std::move(source)),
      resident_(false) {}

Texture::~Texture() {
    // A texture of a renderer that is gone was freed with it.
    if (gpu_ && Renderer::Current() && Renderer::Current()->id() == gpuOwner_)
        SDL_DestroyTexture(gpu_);
}

void Texture::Load() const {
    const size_t count = size_t(storedWidth_) * storedHeight_;
    pixels_.assign(count, 0);
    // A failed source may have written part of the image, so the buffer is cleared again.
    if (source_ && !source_(pixels_)) pixels_.assign(count, 0);
    resident_ = true;
}

void Texture::DropPixels() const {
    if (!source_) return;
    // Swapping with an empty vector releases the memory; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    resident_ = false;
}

void Texture::SetPixel(int x, int y, uint32_t rgba) {
    EditPixels()[StoredIndex(x, y)] = rgba;
}

std::vector<uint32_t>& Texture::EditPixels() {
    // Loading must come before the source is cleared, or the edit would start from a blank image.
    if (!resident_) Load();
    source_ = nullptr;
    gpuStale_ = true;
    return pixels_;
}

const Texture& Texture::White() {
    static const Texture white(1, 1, {PackRGBA(255, 255, 255, 255)});
    return white;
}

}  // namespace engine
