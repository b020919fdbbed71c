// Details laid over a material: highlight streaks, bevelled edges, rivets.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Sdf.h"

namespace assetgen {

namespace {

// Straight bands across the image, optionally starting somewhere and fading out.
class StreaksLayer : public Layer {
public:
    // The presence of "length" is what turns fading on; without it a streak crosses the whole
    // image. "positions", if not empty, replaces both "count" and the random placing.
    explicit StreaksLayer(const Params& p)
        : angle_(p.number("angle", 60, -360, 360)),
          count_(p.integer("count", 3, 0, 1000)),
          width_(p.span("width", {2, 8})),
          alpha_(p.span("alpha", {0.3f, 0.6f})),
          soft_(p.number("soft", 0.5f, 0, 1)),
          color_(p.color("color", {1, 1, 1, 1})),
          fade_(p.has("length")),
          length_(p.span("length", {0, 0})) {
        if (p.has("positions")) {
            const auto& list = p.raw("positions");
            if (!list.is_array()) p.failKey("positions", "must be a list of numbers in 0..1");
            for (const auto& v : list) {
                // The type is tested first, so get<float> runs only on numbers.
                if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1) {
                    p.failKey("positions", "must be a list of numbers in 0..1");
                }
                positions_.push_back(v.get<float>());
            }
        }
    }

    void render(Image& image, uint64_t seed) const override {
        // The random draws happen while the streak list is built, before the pixel loop, so the
        // pixels share the same streaks. The order of draws is position, width, alpha, start and
        // length, and changing it changes the picture for a given seed.
        Rng rng(seed);
        float dx = std::cos(angle_ * kDegrees), dy = std::sin(angle_ * kDegrees);
        float nx = -dy, ny = dx;
        float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
        // Projecting the four corners onto the normal gives the range of offsets that touch the
        // image. At angle 0 the normal is (0, 1), so the range is 0 to the height and t = 0.5 puts
        // a streak halfway up.
        float corners[4] = {0, nx * w, ny * h, nx * w + ny * h};
        float lo = *std::min_element(corners, corners + 4),
              hi = *std::max_element(corners, corners + 4);
        struct Streak {
            float offset, halfWidth, alpha, startAlong, length;
        };
        std::vector<Streak> streaks;
        int count = positions_.empty() ? count_ : static_cast<int>(positions_.size());
        for (int i = 0; i < count; ++i) {
            float t = positions_.empty() ? static_cast<float>(rng.uniform())
                                         : positions_[static_cast<size_t>(i)];
            Streak s{lo + (hi - lo) * t, 0.5f * static_cast<float>(rng.range(width_.x, width_.y)),
                     static_cast<float>(rng.range(alpha_.x, alpha_.y)), 0, 0};
            if (fade_) {
                // Start anywhere along the band, running the way the angle points.
                float along[4] = {0, dx * w, dy * h, dx * w + dy * h};
                float a0 = *std::min_element(along, along + 4),
                      a1 = *std::max_element(along, along + 4);
                s.startAlong = static_cast<float>(rng.range(a0, a1));
                s.length = static_cast<float>(rng.range(length_.x, length_.y));
            }
            streaks.push_back(s);
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float across = px * nx + py * ny, along = px * dx + py * dy;
                Color out = image.at(x, y);
                for (const Streak& s : streaks) {
                    float d = std::fabs(across - s.offset);
                    // soft_ sets how much of the half width is given to the fade. With half width
                    // 4 and soft 0.5, the streak is solid up to 1.5 pixels from its middle and
                    // gone at 4.5. With soft 0, one pixel of fade remains to smooth the edge.
                    float c =
                        1 - smoothstep(s.halfWidth * (1 - soft_) - 0.5f, s.halfWidth + 0.5f, d);
                    if (c <= 0) continue;
                    if (fade_) {
                        // t runs from 0 at the start to 1 at the end of the streak. The floor of 1
                        // pixel avoids a division by zero for very short lengths.
                        float t = (along - s.startAlong) / std::max(s.length, 1.0f);
                        if (t < 0 || t > 1) continue;
                        // Rises quickly over the first 5 percent, then fades evenly to nothing:
                        // halfway along, the streak has half its strength.
                        c *= smoothstep(0, 0.05f, t) * (1 - t);
                    }
                    // Streaks are laid over one another in list order, so they build up where they
                    // cross.
                    out = over(out, color_.withAlpha(color_.a * s.alpha * c));
                }
                image.at(x, y) = out;
            }
        }
    }

private:
    float angle_;
    int count_;
    Vec2 width_, alpha_;
    float soft_;
    Color color_;
    bool fade_;
    Vec2 length_;
    std::vector<float> positions_;
};

// Light and shadow along the inside of the image's (rounded) border.
class BevelLayer : public Layer {
public:
    explicit BevelLayer(const Params& p)
        : width_(p.number("width", 3, 0.1f, 500)),
          light_(p.number("light", 0.35f, 0, 1)),
          shade_(p.number("shade", 0.35f, 0, 1)),
          radius_(p.number("radius", 0, 0, 1000)),
          inset_(p.number("inset", 0, 0, 1000)),
          angle_(p.number("angle", 135, -360, 360)) {}

    // Writes the shading straight into the pixels instead of blending it, so it expects an empty
    // image, which renderSprite provides before it composites the result. Pixels outside the
    // border or deeper than the bevel are left untouched.
    void render(Image& image, uint64_t) const override {
        float radii[4] = {radius_, radius_, radius_, radius_};
        Vec2 lo{inset_, inset_};
        Vec2 hi{static_cast<float>(image.width()) - inset_,
                static_cast<float>(image.height()) - inset_};
        auto sdf = [&](float x, float y) { return sdRoundRect({x, y}, lo, hi, radii); };
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float d = sdf(px, py);
                if (d > 0 || -d >= width_) continue;
                // Differences over one pixel give the direction in which the distance grows, which
                // is the outward normal that bevelShade needs.
                float gx = sdf(px + 0.5f, py) - sdf(px - 0.5f, py);
                float gy = sdf(px, py + 0.5f) - sdf(px, py - 0.5f);
                // The floor avoids a division by zero where the slope vanishes, as it can midway
                // between two opposite edges.
                float len = std::max(std::hypot(gx, gy), 1e-6f);
                float s = bevelShade(-d, gx / len, gy / len, width_, angle_);
                // The sign of s picks white or black and its size sets the alpha: s = -0.5 with
                // shade 0.35 gives black at 0.175.
                Color c = s > 0 ? Color{1, 1, 1, s * light_} : Color{0, 0, 0, -s * shade_};
                // coverage softens the outermost pixels, so the bevel does not end in a hard step
                // at rounded corners.
                image.at(x, y) = c.withAlpha(c.a * coverage(d));
            }
        }
    }

private:
    float width_, light_, shade_, radius_, inset_, angle_;
};

// Domed rivets or drilled holes, in a row along the border, a grid, or at given points.
class RivetsLayer : public Layer {
public:
    explicit RivetsLayer(const Params& p)
        : layout_(p.choice<Layout>(
              "layout", "border",
              {{"border", Layout::Border}, {"grid", Layout::Grid}, {"points", Layout::Points}})),
          spacing_(p.pair("spacing", 24)),
          margin_(p.number("margin", 6, 0, 1000)),
          radius_(p.number("radius", 2.5f, 0.5f, 200)),
          color_(p.color("color", {0.6f, 0.6f, 0.62f, 1})),
          hole_(p.choice<bool>("style", "dome", {{"dome", false}, {"hole", true}})) {
        // "points" is read only for the layout that uses it, so the other layouts do not need the
        // key.
        if (layout_ == Layout::Points) points_ = p.points("points");
        // centers divides by the spacing, so zero must be refused, and a tiny value would ask for
        // a huge number of rivets.
        if (spacing_.x < 1 || spacing_.y < 1) p.failKey("spacing", "must be at least 1 pixel");
    }

    void render(Image& image, uint64_t) const override {
        for (const Vec2& c : centers(image.width(), image.height())) drawRivet(image, c);
    }

private:
    // Treats the spacing as a minimum: the number of gaps is rounded down and the gaps are then
    // stretched to fill the span. With width 100, margin 6 and spacing 24, the span of 88 holds 3
    // gaps of about 29.3, which puts rivets at 6, 35.3, 64.7 and 94.
    std::vector<Vec2> centers(int width, int height) const {
        if (layout_ == Layout::Points) return points_;
        float w = static_cast<float>(width), h = static_cast<float>(height);
        float spanX = std::max(0.0f, w - 2 * margin_), spanY = std::max(0.0f, h - 2 * margin_);
        // Spread evenly so the last rivet sits as far from its edge as the first.
        int nx = std::max(1, static_cast<int>(spanX / spacing_.x));
        int ny = std::max(1, static_cast<int>(spanY / spacing_.y));
        auto at = [](float from, float span, int i, int n) {
            return from + span * static_cast<float>(i) / static_cast<float>(n);
        };
        std::vector<Vec2> out;
        if (layout_ == Layout::Grid) {
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    out.push_back({at(margin_, spanX, i, nx), at(margin_, spanY, j, ny)});
            return out;
        }
        // The bottom and top rows include the corners.
        for (int i = 0; i <= nx; ++i) {
            out.push_back({at(margin_, spanX, i, nx), margin_});
            out.push_back({at(margin_, spanX, i, nx), h - margin_});
        }
        // Starts at 1 and stops before ny because the corners are already in the list; drawing
        // them twice would double their shadows and soft edges.
        for (int j = 1; j < ny; ++j) {
            out.push_back({margin_, at(margin_, spanY, j, ny)});
            out.push_back({w - margin_, at(margin_, spanY, j, ny)});
        }
        return out;
    }

    // Treats the rivet as half a sphere. A pixel's offset from the centre, in units of the radius,
    // gives the x and y of the surface normal, and nz follows from the normal having length 1.
    void drawRivet(Image& image, Vec2 c) const {
        const float lx = -0.5f, ly = 0.55f, lz = 0.67f;  // light from the upper left
        // The shadow lies to the lower right, away from the light, and is drawn first so that the
        // dome covers most of it. A hole casts none.
        if (!hole_) drawDisc(image, c.x + 0.8f, c.y - 0.9f, radius_ + 0.3f, {0, 0, 0, 0.45f}, 1.5f);
        // Limits the loop to the rivet plus 2 pixels for its soft edge, cut to the image. For a
        // rivet wholly outside, the range is empty and nothing is drawn.
        int x0 = std::max(0, static_cast<int>(c.x - radius_ - 2));
        int x1 = std::min(image.width() - 1, static_cast<int>(c.x + radius_ + 2));
        int y0 = std::max(0, static_cast<int>(c.y - radius_ - 2));
        int y1 = std::min(image.height() - 1, static_cast<int>(c.y + radius_ + 2));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float dx = (static_cast<float>(x) + 0.5f - c.x) / radius_;
                float dy = (static_cast<float>(y) + 0.5f - c.y) / radius_;
                float r2 = dx * dx + dy * dy;
                // Multiplying by the radius turns the relative distance back into pixels for
                // coverage: at radius 2.5, a relative distance of 1.2 is 0.5 pixels outside.
                float cov = coverage((std::sqrt(r2) - 1) * radius_);
                if (cov <= 0) continue;
                // Soft pixels beyond the rim have r2 above 1; the clamp keeps the root real and
                // gives them a sideways-facing normal.
                float nz = std::sqrt(std::max(0.0f, 1 - r2));
                // Reversing the sideways part of the normal turns the dome into a bowl, so the
                // side away from the light is the one that brightens.
                float sx = hole_ ? -dx : dx, sy = hole_ ? -dy : dy;
                float diffuse = std::max(0.0f, sx * lx + sy * ly + nz * lz);
                // The highlight uses the direction halfway between the light and a viewer straight
                // above, (lx, ly, lz + 1), whose length is about 1.83. The power of 24 keeps it
                // small and sharp.
                float spec =
                    hole_ ? 0
                          : std::pow(std::max(0.0f, (sx * lx + sy * ly + nz * (lz + 1)) / 1.83f),
                                     24.0f);
                // The constant is the brightness where no light falls. A dome runs from 0.3 to
                // about 1.15 and a hole from 0.15 to about 0.7, so holes stay darker than their
                // colour.
                float k = hole_ ? 0.15f + 0.55f * diffuse : 0.3f + 0.85f * diffuse;
                // A lit dome plus its highlight can pass 1, so the channels are capped.
                Color shaded{std::min(1.0f, color_.r * k + spec),
                             std::min(1.0f, color_.g * k + spec),
                             std::min(1.0f, color_.b * k + spec), color_.a * cov};
                image.at(x, y) = over(image.at(x, y), shaded);
            }
        }
    }

    enum class Layout { Border, Grid, Points };

    Layout layout_;
    Vec2 spacing_;
    float margin_, radius_;
    Color color_;
    bool hole_;
    std::vector<Vec2> points_;
};

}  // namespace

LayerPtr makeStreaksLayer(const Params& p) {
    return std::make_shared<StreaksLayer>(p);
}
LayerPtr makeBevelLayer(const Params& p) {
    return std::make_shared<BevelLayer>(p);
}
LayerPtr makeRivetsLayer(const Params& p) {
    return std::make_shared<RivetsLayer>(p);
}

}  // namespace assetgen
