#pragma once

#include <string>

namespace assetgen {

// A resource path is folders and a name joined by '/', each made of letters, digits,
// '_', '-' or '.', never "." or ".."; so a recipe cannot write outside the output folder.
bool isValidResourcePath(const std::string& path);

std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace assetgen
