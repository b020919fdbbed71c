#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"
#include "SpriteRecipe.h"

namespace assetgen {

// 8-bit RGBA rows, top row first.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba);
// 44.1 kHz, 16-bit signed PCM, mono.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples);

// Writes the whole file, creating folders; throws std::runtime_error naming the path.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
