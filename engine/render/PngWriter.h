#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Memory order of the four bytes of a pixel.
enum class PixelOrder { Rgba, Bgra };

// Writes 32-bit pixels, rows from the top, as an RGBA PNG file. Speed comes before size: the
// deflate stream uses the fixed codes and only matches a pixel to its left or upper
// neighbour, which is what flat skies, walls and interface panels need, in strips encoded
// side by side on a few threads. On failure `error` says why.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height,
              std::string* error, PixelOrder order = PixelOrder::Rgba);

}  // namespace engine
