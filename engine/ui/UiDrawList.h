#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

struct UiSprite;

// A textured or plain quad in screen pixels (origin bottom-left).
struct UiQuad {
    std::array<Vec2, 4> corners;       // bottom-left, bottom-right, top-right, top-left
    Vec2 uvMin{0, 0}, uvMax{1, 1};     // part of the sprite, 0..1 from its bottom-left
    const UiSprite* sprite = nullptr;  // null: plain colour
    Color color;
    std::optional<UiRect> clip;
};

// One line of text; drawn with its top-left corner at `topLeft`.
struct UiTextRun {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    Color color;
    Vec2 topLeft;
    std::optional<UiRect> clip;
};

// What the interface draws in one frame, back to front.
struct UiDrawList {
    std::vector<std::variant<UiQuad, UiTextRun>> commands;
    void Clear() { commands.clear(); }
};

}  // namespace engine
