#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes RGBA32 pixels, rows from the top, as a PNG file. Speed comes before size: rows go
// unfiltered through zlib's fastest level, in strips deflated side by side on a few threads.
// On failure `error` says why.
bool WritePng(const std::string& path, const uint32_t* rgba, int width, int height,
              std::string* error);

}  // namespace engine
