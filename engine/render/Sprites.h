#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// The sprite library. A folder of the asset root is loaded the first time one of its sprites
// is asked for: every "<name>.png" in it is packed into atlas pages, with pivots and borders
// from the folder's _index.json. Sprites live until Reset; pointers to them stay valid.
class Sprites {
public:
    // By path without extension; null (logged once per path) when there is no such sprite.
    static const Sprite* Get(std::string_view path);
    // The folder's sprites in _index.json order, then any others sorted by name.
    static std::vector<const Sprite*> All(std::string_view folder);
    // Forgets every loaded folder, for tests that switch the asset root.
    static void Reset();
    // Counts the resets: a table built from sprites keeps the count it was built at and is
    // stale once the count moves on.
    static uint64_t Generation();
};

}  // namespace engine
