#pragma once

#include <string>
#include <string_view>

namespace engine {

// The folder the game's assets are read from (the build tree's assets/ by default).
class AssetRoot {
public:
    static void Set(std::string dir);
    static const std::string& Get();
    // `relative` joined to the root; relative paths come from our own data, never from a user.
    static std::string Path(std::string_view relative);
};

}  // namespace engine
