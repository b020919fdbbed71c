/*
 * Lays out a label in screen pixels and appends its text runs, and a caret if shown, to the draw
 * list. Populate asks Measure for the pixel size and the room available, then Fit for the lines
 * and a size that suits them, and lets an enclosing TextSizeGroup lower that size. The group calls
 * back into NaturalSize, which uses the same cached fit as Populate. Fits are kept in mutable
 * layouts, so these const methods do write to the label.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/AlignmentField.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextSizeGroup.h"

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

namespace {

// Clear space kept at each side of a label, as a share of its font size.
constexpr float kSideMargin = 0.1f;

}  // namespace

// The cache key holds each member and argument the fit is computed from; a new property that
// affects wrapping or size must join it, or stale lines are drawn. The returned reference points
// into `layout` and its contents change when that layout is fitted again with other inputs.
const Text::Fitted& Text::Fit(Layout& layout, int pixelSize, Vec2 box) const {
    // Labels rarely change, so their fitted size and line breaks are kept until they do.
    if (layout.text == text_ && layout.pixelSize == pixelSize && layout.bold == bold_ &&
        layout.wrap == wrap_ && layout.lineSpacing == lineSpacing_ && layout.box == box)
        return layout.fitted;
    auto wrapAt = [&](int size) { return Fonts::WrapLines(text_, size, bold_, wrap_ ? box.x : 0); };
    // How many times too wide and too tall the lines are for the box; 1 or less fits.
    auto overflow = [&](int size, const std::vector<std::string>& lines) {
        Vec2 ratio{};
        if (box.x > 0) {
            int widest = 0;
            for (const std::string& line : lines)
                widest = std::max(widest, Fonts::MeasureWidth(line, size, bold_));
            ratio.x = static_cast<float>(widest) / box.x;
        }
        if (box.y > 0)
            ratio.y = static_cast<float>(Fonts::LineHeight(size, bold_)) * lineSpacing_ *
                      static_cast<float>(lines.size()) / box.y;
        return ratio;
    };
    Fitted fitted{pixelSize, wrapAt(pixelSize)};
    // Stops at size 1 even if the lines still overflow, so the loop ends for a box of any size.
    for (Vec2 ratio = overflow(pixelSize, fitted.lines);
         (ratio.x > 1 || ratio.y > 1) && fitted.pixelSize > 1;
         ratio = overflow(fitted.pixelSize, fitted.lines)) {
        // A line grows about linearly with the size, so a word too wide jumps close to its fit;
        // too many lines step down one pixel at a time, as a smaller size may wrap to fewer.
        int next = fitted.pixelSize - 1;
        if (ratio.x > 1)
            next = std::min(next, static_cast<int>(static_cast<float>(fitted.pixelSize) / ratio.x));
        fitted.pixelSize = std::max(1, next);
        fitted.lines = wrapAt(fitted.pixelSize);
    }
    layout = {text_, pixelSize, bold_, wrap_, lineSpacing_, box, std::move(fitted)};
    return layout.fitted;
}

// Transforms the origin and one unit along each axis to find pixels per canvas unit, so rotation
// does not disturb the scale. A font size of 32 at a vertical scale of 1.5 gives 48 pixels. The
// scale must be set before Pixels is called, as that reads it.
Text::Geometry Text::Measure(const UiDrawContext& ctx) const {
    Geometry g;
    const Mat34& m = gameObject()->LocalToWorld();
    Vec2 origin = ctx.toScreen(m.MultiplyPoint({0, 0, 0}));
    g.scale = {Vec2::Distance(ctx.toScreen(m.MultiplyPoint({1, 0, 0})), origin),
               Vec2::Distance(ctx.toScreen(m.MultiplyPoint({0, 1, 0})), origin)};
    g.pixelSize = static_cast<int>(std::lround(static_cast<float>(fontSize_) * g.scale.y));
    // The outline and the shadow take room beside the glyphs, so the box leaves it to them.
    float outline = outlineColor_.a > 0 ? g.Pixels(outlineWidth_) : 0;
    float shadow = shadowColor_.a > 0 ? std::abs(g.Pixels(shadowOffset_.x)) : 0;
    // Margin and outline count on both sides, the shadow on one: at 48 pixels with a 2 pixel
    // outline and a 3 pixel shadow this is 2 * (4.8 + 2) + 3 = 16.6.
    float sides = 2 * (kSideMargin * static_cast<float>(g.pixelSize) + outline) + shadow;
    UiRect r = rectTransform().rect();
    // A width of 0 means unconstrained to Fit, so a rectangle narrower than its margins gets 1
    // instead and its text still shrinks.
    g.box = {r.width > 0 ? std::max(1.0f, r.width * g.scale.x - sides) : 0, r.height * g.scale.y};
    return g;
}

int Text::NaturalSize(const UiDrawContext& ctx) const {
    if (text_.empty()) return 0;
    Geometry g = Measure(ctx);
    return g.pixelSize < 1 ? 0 : Fit(natural_, g.pixelSize, g.box).pixelSize;
}

// The search starts at the parent and the nearest group wins; a group on the label's own object is
// not considered.
TextSizeGroup* Text::Group() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* group = o->GetComponent<TextSizeGroup>()) return group;
    return nullptr;
}

void Text::Populate(UiDrawList& list, const UiDrawContext& ctx) const {
    Color c = drawColor();
    if (c.a <= 0 || (text_.empty() && !caretVisible_)) return;
    Geometry g = Measure(ctx);
    if (g.pixelSize < 1) return;
    const Fitted* fitted = &Fit(natural_, g.pixelSize, g.box);
    if (TextSizeGroup* group = Group()) {
        int shared = group->SharedSize(*this, ctx, fitted->pixelSize);
        // The smaller fit goes into its own layout; sharing natural_ would make the two sizes
        // replace each other and force a new fit on every draw.
        if (shared < fitted->pixelSize) fitted = &Fit(drawn_, shared, g.box);
    }
    const std::vector<std::string>& lines = fitted->lines;
    int pixelSize = fitted->pixelSize;
    float lineHeight = static_cast<float>(Fonts::LineHeight(pixelSize, bold_)) * lineSpacing_;
    float total = lineHeight * static_cast<float>(lines.size());
    UiQuad area = MakeQuad(rectTransform().rect(), ctx);
    // Text runs carry no rotation, so alignment uses the upright box around the rectangle's four
    // corners.
    Vec2 lo = area.corners[0], hi = area.corners[0];
    for (Vec2 p : area.corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Relies on the enumeration running row by row, left to right: value 5 gives column 2 (right)
    // and row 1 (middle).
    int column = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    // Screen y grows upwards, so lines go down from `top`. Centring 40 pixels of text between 100
    // and 200 gives 170.
    float top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + total) * 0.5f : lo.y + total;

    struct Line {
        const std::string* text;
        Vec2 topLeft;
    };
    // Holds pointers into the fitted lines, so no layout may be refitted before the last emit.
    std::vector<Line> placed;
    float lastRight = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = static_cast<float>(Fonts::MeasureWidth(lines[i], pixelSize, bold_));
        float x = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) * 0.5f : hi.x - width;
        // Updated for blank lines too, so the caret lands on the last line even when that line is
        // empty.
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
    // The list is drawn back to front, so the shadow goes in first, then the outline, then the
    // glyphs. Both extras are multiplied by the label's alpha and fade with it.
    if (shadowColor_.a > 0 && shadowOffset_ != Vec2{})
        emit({g.Pixels(shadowOffset_.x), g.Pixels(shadowOffset_.y)},
             shadowColor_ * Color{1, 1, 1, c.a});
    if (outlineColor_.a > 0 && outlineWidth_ > 0) {
        float w = g.Pixels(outlineWidth_);
        const Vec2 around[] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                               {-w, -w}, {w, -w}, {-w, w}, {w, w}};
        for (Vec2 o : around) emit(o, outlineColor_ * Color{1, 1, 1, c.a});
    }
    emit({}, c);
    // Blinks twice a second, on game time so that captured frames are repeatable.
    if (caretVisible_ && std::fmod(Time::unscaledTime, 1.0f) < 0.5f) {
        // With a top of 170 and three lines of 20 pixels, the last line, and so the caret, spans
        // 130 down to 110.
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
