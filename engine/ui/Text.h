#pragma once

#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label drawn in DejaVu Sans inside its rectangle: size in canvas units, aligned on both
// axes, wrapped at spaces to the rectangle's width unless wrapping is off. Glyphs are drawn at
// the final screen size, so labels stay sharp at any canvas scale.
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

private:
    const std::vector<std::string>& Lines(int pixelSize, float maxWidth) const;

    struct Layout {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        float maxWidth = 0;
        std::vector<std::string> lines;
    };
    mutable Layout layout_;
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
