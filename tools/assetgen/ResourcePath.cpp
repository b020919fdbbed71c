/*
 * Checks resource paths part by part and splits them at the last slash, by text alone and without
 * touching the file system.
 */
#include "ResourcePath.h"

namespace assetgen {

// A leading '_' is refused although the character is allowed further on.
static bool isValidPart(const std::string& part) {
    if (part.empty() || part == "." || part == ".." || part[0] == '_') return false;
    for (char c : part) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Empty parts fail, so "", "/a", "a/" and "a//b" are all refused.
bool isValidResourcePath(const std::string& path) {
    size_t begin = 0;
    while (true) {
        size_t end = path.find('/', begin);
        if (!isValidPart(
                path.substr(begin, end == std::string::npos ? std::string::npos : end - begin))) {
            return false;
        }
        if (end == std::string::npos) return true;
        begin = end + 1;
    }
}

// "ui/icons/star" gives "ui/icons"; a path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace assetgen
