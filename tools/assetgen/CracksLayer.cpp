// Cracks: wandering, forking lines from impact points, with optional rings of
// cross-cracks between the rays the way struck glass breaks.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Draw.h"
#include "Generators.h"
#include "Sdf.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One straight piece of a crack in pixel coordinates; width is the full thickness, which draw
// halves.
struct Segment {
    Vec2 a, b;
    float width;
};

// Rendering first collects the segments of all origins, rays with their forks and then rings, and
// only then draws them together. One Rng runs through the whole collection, so adding, dropping or
// reordering a draw changes every crack that follows it for the same seed.
class CracksLayer : public Layer {
public:
    explicit CracksLayer(const Params& p)
        : origins_(p.integer("origins", 1, 0, 50)),
          rays_(p.span("rays", {3, 5})),
          length_(p.span("length", {30, 80})),
          step_(p.number("step", 4, 0.5f, 100)),
          wander_(p.number("wander", 0.35f, 0, 3)),
          fork_(p.number("fork", 0.06f, 0, 1)),
          width_(p.number("width", 2, 0.2f, 50)),
          minWidth_(p.number("minWidth", 0.6f, 0.1f, 50)),
          rings_(p.integer("rings", 0, 0, 20)),
          ringSpacing_(p.number("ringSpacing", 14, 1, 1000)),
          ringChance_(p.number("ringChance", 0.75f, 0, 1)),
          color_(p.color("color", {0.08f, 0.06f, 0.05f, 0.85f})),
          rim_(p.color("rim", {1, 1, 1, 0})),
          rimOffset_(p.vec2("rimOffset", {1, -1})) {
        if (p.has("points")) points_ = p.points("points");
    }

    void render(Image& image, uint64_t seed) const override {
        Rng rng(seed);
        float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
        std::vector<Vec2> origins = points_;
        // Authored points switch the random origins off, whatever `origins` says. Random ones stay
        // in the middle 60% of the image on each axis.
        for (int i = 0; points_.empty() && i < origins_; ++i) {
            origins.push_back({static_cast<float>(rng.range(0.2 * w, 0.8 * w)),
                               static_cast<float>(rng.range(0.2 * h, 0.8 * h))});
        }
        std::vector<Segment> segments;
        for (const Vec2& o : origins) {
            int rays = static_cast<int>(std::lround(rng.range(rays_.x, rays_.y)));
            float base = static_cast<float>(rng.range(0, 2 * kPi));
            std::vector<float> angles;
            for (int r = 0; r < rays; ++r) {
                float slice = 2 * kPi / static_cast<float>(std::max(rays, 1));
                // Rays are spread evenly and then jittered by up to 0.3 of a slice. With four rays
                // a slice is 90 degrees and the jitter at most 27, so neighbours stay at least 36
                // degrees apart and never swap places.
                angles.push_back(base + slice * (static_cast<float>(r) +
                                                 static_cast<float>(rng.range(-0.3, 0.3))));
                float length = static_cast<float>(rng.range(length_.x, length_.y));
                grow(segments, rng, o, angles.back(), length, width_, 0, w, h);
            }
            addRings(segments, rng, o, angles);
        }
        draw(image, segments);
    }

private:
    // Appends a chain of segments from pos until length is used up, calling itself for forks. Each
    // step takes at least 0.6 of step_ or all that remains, so the loop ends.
    void grow(std::vector<Segment>& out, Rng& rng, Vec2 pos, float heading, float length,
              float width, int depth, float w, float h) const {
        // The direction zig-zags about a fixed heading instead of drifting, so cracks stay
        // jagged but run straight, as brittle material splits.
        float deviation = 0;
        float remaining = length;
        while (remaining > 0) {
            // Keeping only 55% of the last deviation bounds it below wander_ / 0.45, about 0.78
            // radians at the default wander.
            deviation = 0.55f * deviation + static_cast<float>(rng.range(-wander_, wander_));
            float angle = heading + deviation;
            float step = std::min(step_ * static_cast<float>(rng.range(0.6, 1.4)), remaining);
            Vec2 next{pos.x + std::cos(angle) * step, pos.y + std::sin(angle) * step};
            float t = 1 - remaining / length;
            // Tapers from width towards minWidth_: 2 px and 0.6 px give 1.3 px halfway along. The
            // min keeps a fork that starts thinner than minWidth_ from swelling.
            float segWidth = width + (std::min(minWidth_, width) - width) * t;
            out.push_back({pos, next, segWidth});
            remaining -= step;
            // Forks nest at most two deep and take up to 0.6 of what is left of their parent. One
            // that springs from the last step gets length 0, so its loop adds nothing and never
            // divides by that length.
            if (depth < 2 && rng.chance(fork_)) {
                float side = rng.chance(0.5) ? 1.0f : -1.0f;
                grow(out, rng, next, heading + side * static_cast<float>(rng.range(0.5, 1.1)),
                     remaining * static_cast<float>(rng.range(0.3, 0.6)), segWidth * 0.7f,
                     depth + 1, w, h);
            }
            pos = next;
            // Checked after the segment is stored, so a crack still reaches the border; once more
            // than a step outside, it is dropped even if it might have turned back.
            if (pos.x < -step_ || pos.y < -step_ || pos.x > w + step_ || pos.y > h + step_) break;
        }
    }

    void addRings(std::vector<Segment>& out, Rng& rng, Vec2 o, std::vector<float> angles) const {
        // Cross-cracks need two rays to span. The angles come by value because they are sorted
        // here.
        if (angles.size() < 2) return;
        std::sort(angles.begin(), angles.end());
        for (int k = 0; k < rings_; ++k) {
            for (size_t i = 0; i < angles.size(); ++i) {
                if (!rng.chance(ringChance_)) continue;
                float a0 = angles[i];
                // The last gap wraps round to the first ray, and the full turn keeps a1 above a0:
                // for angles 0.5, 2.5 and 4.5 it runs from 4.5 to about 6.78.
                float a1 = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 2 * kPi;
                // Drawn anew for each gap, so a ring breaks into arcs at differing distances
                // instead of closing into a circle. At a spacing of 14 the first ring lies 9.8 to
                // 18.2 px out.
                float radius = ringSpacing_ *
                               (static_cast<float>(k) + static_cast<float>(rng.range(0.7, 1.3)));
                // Cross-cracks run as short straight chords between neighbouring rays.
                int pieces = std::max(1, static_cast<int>(radius * (a1 - a0) / 18));
                Vec2 prev{o.x + std::cos(a0) * radius, o.y + std::sin(a0) * radius};
                for (int j = 1; j <= pieces; ++j) {
                    float a = a0 + (a1 - a0) * static_cast<float>(j) / static_cast<float>(pieces);
                    float r = radius * static_cast<float>(rng.range(0.95, 1.05));
                    Vec2 next{o.x + std::cos(a) * r, o.y + std::sin(a) * r};
                    out.push_back({prev, next, minWidth_});
                    prev = next;
                }
            }
        }
    }

    void draw(Image& image, const std::vector<Segment>& segments) const {
        int w = image.width(), h = image.height();
        // Segments are gathered as coverage before any colour is laid down. Taking the maximum per
        // pixel keeps joints and crossings of a translucent crack from darkening twice.
        std::vector<float> core(static_cast<size_t>(w) * h, 0), rim(core.size(), 0);
        auto stamp = [&](std::vector<float>& buffer, const Segment& s, Vec2 shift) {
            // Half the width plus a margin for the soft edge. The box is clamped to the image, and
            // for a segment wholly outside it comes out empty or covers only border pixels, where
            // the coverage decides.
            float reach = s.width / 2 + 2;
            int x0 = std::max(0, static_cast<int>(std::min(s.a.x, s.b.x) + shift.x - reach));
            int x1 = std::min(w - 1, static_cast<int>(std::max(s.a.x, s.b.x) + shift.x + reach));
            int y0 = std::max(0, static_cast<int>(std::min(s.a.y, s.b.y) + shift.y - reach));
            int y1 = std::min(h - 1, static_cast<int>(std::max(s.a.y, s.b.y) + shift.y + reach));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Moving the sample point back by the shift has the same effect as moving the
                    // segment forward, so the rim reuses the core's segments.
                    Vec2 p{static_cast<float>(x) + 0.5f - shift.x,
                           static_cast<float>(y) + 0.5f - shift.y};
                    float c = coverage(sdSegment(p, s.a, s.b) - s.width / 2);
                    float& cell = buffer[static_cast<size_t>(y) * w + x];
                    cell = std::max(cell, c);
                }
            }
        };
        for (const Segment& s : segments) {
            stamp(core, s, {0, 0});
            if (rim_.a > 0) stamp(rim, s, rimOffset_);
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                // The rim is faded out wherever the core covers, so a translucent core doesn't
                // show it through. The core then goes over the rim, and the result over the image.
                Color c = rim_.withAlpha(rim_.a * rim[i] * (1 - core[i]));
                c = over(c, color_.withAlpha(color_.a * core[i]));
                image.at(x, y) = over(image.at(x, y), c);
            }
        }
    }

    int origins_;
    Vec2 rays_, length_;
    float step_, wander_, fork_, width_, minWidth_;
    int rings_;
    float ringSpacing_, ringChance_;
    Color color_, rim_;
    Vec2 rimOffset_;
    std::vector<Vec2> points_;
};

}  // namespace

LayerPtr makeCracksLayer(const Params& p) {
    return std::make_shared<CracksLayer>(p);
}

}  // namespace assetgen
