#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"
#include "SpriteRecipe.h"

namespace assetgen {

std::vector<uint8_t> encodePng(const Image& image);
// 44.1 kHz, 16-bit signed PCM, mono.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples);
// {"sprites":[{"name":..,"pivot":[x,y],"border":[l,b,r,t]}, ...]} in the given order.
std::string encodeIndex(const std::vector<const SpriteRecipe*>& sprites);

// Writes the whole file, creating folders; throws std::runtime_error naming the path.
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace assetgen
