#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/AlignmentField.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text, "Text")

void Text::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    ReadGraphic(fields, ctx);
    r.Read("text", text_);
    int size = fontSize_;
    r.Read("fontSize", size);
    SetFontSize(size);
    r.ReadEnum("fontStyle", {{"Normal", false}, {"Bold", true}}, bold_);
    r.Read("alignment", alignment_);
    r.Read("wrap", wrap_);
    r.Read("lineSpacing", lineSpacing_);
    r.Read("shadowColor", shadowColor_);
    r.Read("shadowOffset", shadowOffset_);
    r.Read("outlineColor", outlineColor_);
    r.Read("outlineWidth", outlineWidth_);
}

const std::vector<std::string>& Text::Lines(int pixelSize, float maxWidth) const {
    // Labels rarely change, so their line breaks are kept until they do.
    if (layout_.text != text_ || layout_.pixelSize != pixelSize || layout_.bold != bold_ ||
        layout_.maxWidth != maxWidth) {
        layout_ = {text_, pixelSize, bold_, maxWidth,
                   Fonts::WrapLines(text_, pixelSize, bold_, maxWidth)};
    }
    return layout_.lines;
}

void Text::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    Color c = drawColor();
    if (c.a <= 0 || (text_.empty() && !caretVisible_)) return;
    UiRect r = rectTransform().rect();
    const Mat34& m = gameObject()->LocalToWorld();
    Vec2 origin = ctx.toScreen(m.MultiplyPoint({0, 0, 0}));
    float scaleX = Vec2::Distance(ctx.toScreen(m.MultiplyPoint({1, 0, 0})), origin);
    float scaleY = Vec2::Distance(ctx.toScreen(m.MultiplyPoint({0, 1, 0})), origin);
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * scaleY));
    if (pixelSize < 1) return;

    const std::vector<std::string>& lines = Lines(pixelSize, wrap_ ? r.width * scaleX : 0);
    float lineHeight = static_cast<float>(Fonts::LineHeight(pixelSize, bold_)) * lineSpacing_;
    float total = lineHeight * static_cast<float>(lines.size());
    UiQuad area = MakeQuad(r, ctx);
    Vec2 lo = area.corners[0], hi = area.corners[0];
    for (Vec2 p : area.corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + total) * 0.5f : lo.y + total;

    struct Line {
        const std::string* text;
        Vec2 topLeft;
    };
    std::vector<Line> placed;
    float lastRight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = static_cast<float>(Fonts::MeasureWidth(lines[i], pixelSize, bold_));
        float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) * 0.5f : hi.x - width;
        lastRight = x + width;
        if (!lines[i].empty())
            placed.push_back(
                {&lines[i], {std::round(x), std::round(top - lineHeight * static_cast<float>(i))}});
    }
    auto emit = [&](Vec2 offset, Color color) {
        for (const Line& line : placed)
            list.commands.emplace_back(
                UiTextRun{*line.text, pixelSize, bold_, color, line.topLeft + offset, ctx.clip});
    };
    // Canvas units to pixels, at least one pixel so thin outlines still show.
    auto pixels = [&](float units) {
        return units == 0
                   ? 0.0f
                   : std::copysign(std::max(1.0f, std::round(std::abs(units) * scaleY)), units);
    };
    if (shadowColor_.a > 0 && shadowOffset_ != Vec2{})
        emit({pixels(shadowOffset_.x), pixels(shadowOffset_.y)},
             shadowColor_ * Color{1, 1, 1, c.a});
    if (outlineColor_.a > 0 && outlineWidth_ > 0) {
        float w = pixels(outlineWidth_);
        const Vec2 around[] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                               {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (Vec2 o : around) emit(o, outlineColor_ * Color{1, 1, 1, c.a});
    }
    emit({}, c);
    // Blinks twice a second, on game time so that captured frames are repeatable.
    if (caretVisible_ && std::fmod(Time::unscaledTime, 1.0f) < 0.5f) {
        float caretTop = top - lineHeight * static_cast<float>(lines.size() - 1);
        float w = std::max(2.0f, static_cast<float>(pixelSize) / 14);
        UiQuad q;
        q.corners = {Vec2{lastRight + 2, caretTop - lineHeight},
                     Vec2{lastRight + 2 + w, caretTop - lineHeight},
                     Vec2{lastRight + 2 + w, caretTop}, Vec2{lastRight + 2, caretTop}};
        q.color = c;
        q.clip = ctx.clip;
        list.commands.emplace_back(q);
    }
}

}  // namespace engine
