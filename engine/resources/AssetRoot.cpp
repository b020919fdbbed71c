/*
 * Holds one root folder for the whole process and joins relative paths to it.
 */
#include "engine/resources/AssetRoot.h"

namespace engine {
namespace {
std::string& Root() {
    static std::string root = "assets";
    return root;
}
}  // namespace

// Trailing slashes go because Path adds its own; a lone "/" is kept.
void AssetRoot::Set(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    Root() = std::move(dir);
}

const std::string& AssetRoot::Get() { return Root(); }

std::string AssetRoot::Path(std::string_view relative) {
    std::string p = Root();
    p += '/';
    p += relative;
    return p;
}

}  // namespace engine
