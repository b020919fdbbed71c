#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextSizeGroup;

// A label drawn in DejaVu Sans inside its rectangle: size in canvas units, aligned on both
// axes, wrapped at spaces to the rectangle's width unless wrapping is off. A label too big for
// its rectangle is drawn smaller until it fits, keeping a margin at the sides, so a caption
// never spills past its button whatever the screen or interface scale. Glyphs are drawn at the
// final screen size, so labels stay sharp at any canvas scale.
class Text : public Graphic {
public:
    using Alignment = engine::Alignment;

    Text() { raycastTarget_ = false; }
    const char* TypeName() const override { return "Text"; }
    void Read(const Json& fields, TemplateContext& ctx);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = std::max(size, 1); }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // A drop shadow under the glyphs and an outline around them (canvas units); a clear
    // colour or a zero size draws none.
    void SetShadow(Color color, Vec2 offset) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    // A text field's insertion mark after the last character.
    void SetCaretVisible(bool visible) { caretVisible_ = visible; }

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;

    // The pixel size the label would be drawn at on its own, shrunk to fit its box (0 when it
    // draws nothing); a size group draws all its labels at the smallest of these.
    int NaturalSize(const UiDrawContext& ctx) const;

private:
    struct Fitted {
        int pixelSize = 0;
        std::vector<std::string> lines;
    };
    struct Layout {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        bool wrap = false;
        float lineSpacing = 0;
        Vec2 box{};
        Fitted fitted;
    };
    // Where the label lands on screen: the pixel size asked for, the pixels per canvas unit,
    // and the box the glyphs must stay in.
    struct Geometry {
        int pixelSize = 0;
        Vec2 scale{};
        Vec2 box{};
        // Canvas units to pixels, at least one pixel so thin outlines still show.
        float Pixels(float units) const {
            return units == 0 ? 0.0f
                              : std::copysign(std::max(1.0f, std::round(std::abs(units) * scale.y)),
                                              units);
        }
    };
    Geometry Measure(const UiDrawContext& ctx) const;
    // The lines at `pixelSize` or, when they overflow the box (a side of 0 or less does not
    // constrain), at the largest smaller size that fits; kept in `layout` until an input changes.
    const Fitted& Fit(Layout& layout, int pixelSize, Vec2 box) const;
    TextSizeGroup* Group() const;

    // The label's own fit, and its fit at a size group's smaller size.
    mutable Layout natural_, drawn_;
    std::string text_;
    int fontSize_ = 32;
    bool bold_ = false;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool caretVisible_ = false;
    Color shadowColor_ = Color::Clear();
    Vec2 shadowOffset_{};
    Color outlineColor_ = Color::Clear();
    float outlineWidth_ = 0;
};

}  // namespace engine
