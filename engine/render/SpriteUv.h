#pragma once

#include "engine/render/Sprite.h"

namespace engine {

// The sprite's texture rectangle: `from` at its bottom-left, `to` at its top-right.
struct SpriteUv {
    Vec2 from{0, 0}, to{1, 1};

    static SpriteUv Of(const Sprite* sprite) {
        if (!sprite || !sprite->texture()) return {};
        const PixelRect& r = sprite->rect();
        float w = float(sprite->texture()->width()), h = float(sprite->texture()->height());
        return {{r.x / w, (r.y + r.h) / h}, {(r.x + r.w) / w, r.y / h}};
    }
};

}  // namespace engine
