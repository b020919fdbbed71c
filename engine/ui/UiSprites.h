#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sprite;

// What the interface needs to know of a sprite to lay it out and slice it.
struct UiSprite {
    std::string path;
    int width = 0, height = 0;  // pixels
    // Nine-slice border in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    // The sprite library's sprite, which the painter draws; null for layout-only sprites.
    const Sprite* source = nullptr;
    bool HasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

// Sprites by resource path ("UI/ButtonRound"), from the sprite library unless a test replaces
// the lookup. The result stays valid until the next Find of the same path.
class UiSprites {
public:
    using Loader = std::function<std::optional<UiSprite>(std::string_view path)>;
    // Null when the sprite does not exist.
    static const UiSprite* Find(std::string_view path);
    // Replaces the lookup (tests); results are then kept for the process.
    static void SetLoader(Loader loader);
    // Back to the sprite library.
    static void ResetLoader() { SetLoader(nullptr); }
};

}  // namespace engine
