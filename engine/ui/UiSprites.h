#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the interface needs to know of a sprite to lay it out and slice it.
struct UiSprite {
    std::string path;
    int width = 0, height = 0;  // pixels
    // Nine-slice border in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};
    bool HasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

// Sprites by resource path ("UI/ButtonRound"), looked up once and kept for the process.
class UiSprites {
public:
    using Loader = std::function<std::optional<UiSprite>(std::string_view path)>;
    // Null when the sprite does not exist; that is logged once per path.
    static const UiSprite* Find(std::string_view path);
    // Replaces the lookup (tests, or another sprite store) and forgets what was found.
    static void SetLoader(Loader loader);
    // Back to the sprites of the asset folder.
    static void ResetLoader() { SetLoader(LoadFromAssets); }
    // The generated sprite files: `<path>.png` for the size, the folder's `_index.json` for
    // the border.
    static std::optional<UiSprite> LoadFromAssets(std::string_view path);
};

}  // namespace engine
