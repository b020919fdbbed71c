// Soft greyscale sprites for particles, which the particle system tints.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Noise.h"

namespace assetgen {

namespace {

// A lumpy, soft-edged cloud, lit from the upper left.
class BlobLayer : public Layer {
public:
    explicit BlobLayer(const Params& p)
        : radius_(p.number("radius", 0.7f, 0.05f, 1)),
          lumps_(p.number("lumps", 10, 0.5f, 1000)),
          amount_(p.number("amount", 0.35f, 0, 2)),
          softness_(p.number("softness", 0.35f, 0.01f, 2)),
          shade_(p.number("shade", 0.25f, 0, 1)),
          color_(p.color("color", {1, 1, 1, 1})) {}

    void render(Image& image, uint64_t seed) const override {
        uint32_t s = static_cast<uint32_t>(seed);
        float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
        // Sized by the shorter side: 64 x 48 gives half 24 and, at the default 0.7, a radius of
        // 16.8 pixels.
        float half = std::min(w, h) / 2, radius = radius_ * half;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float dx = static_cast<float>(x) + 0.5f - w / 2,
                      dy = static_cast<float>(y) + 0.5f - h / 2;
                float r = std::hypot(dx, dy);
                float lump = fbm(dx / lumps_, dy / lumps_, s, 4);
                // 1 at the centre and 0 at the nominal radius, before noise pushes the outline in
                // or out: a lump of 0.2 at amount 0.35 adds 0.07, so the edge moves out to 1.07
                // radii.
                float v = 1 - r / radius + amount_ * lump;
                float a =
                    smoothstep(0, softness_, v) * (0.8f + 0.2f * fbm(dx / 4, dy / 4, s ^ 0x7u, 2));
                a *= 1 - smoothstep(0.85f, 1.0f, r / half);  // never touch the sprite's edge
                // Dot product with the unit vector (-0.6, 0.8): dx -6 and dy 8 give (3.6 + 6.4) /
                // 10 = 1. The last factor flattens the light towards the centre, where the max
                // avoids a division by zero.
                float facing = (-dx * 0.6f + dy * 0.8f) / std::max(r, 1.0f) * clamp01(r / radius);
                float lum = 1 - shade_ * clamp01(0.5f - 0.5f * facing + 0.3f * lump);
                image.at(x, y) = {color_.r * lum, color_.g * lum, color_.b * lum,
                                  color_.a * clamp01(a)};
            }
        }
    }

private:
    float radius_, lumps_, amount_, softness_, shade_;
    Color color_;
};

// A teardrop flame: round base, flickering tongue, hot core fading out at the rim.
class FlameLayer : public Layer {
public:
    // base stops at 0.9 so that the base line stays below the tip at 0.97 of the height, which
    // keeps tip - cy above zero.
    explicit FlameLayer(const Params& p)
        : width_(p.number("width", 0.42f, 0.05f, 1)),
          base_(p.number("base", 0.25f, 0.05f, 0.9f)),
          flicker_(p.number("flicker", 0.3f, 0, 2)),
          scale_(p.number("scale", 10, 0.5f, 1000)),
          core_(p.color("core", {1, 1, 1, 1})),
          edge_(p.color("edge", {0.6f, 0.6f, 0.6f, 1})) {}

    void render(Image& image, uint64_t seed) const override {
        uint32_t s = static_cast<uint32_t>(seed);
        float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
        float bulb = width_ * w / 2, cx = w / 2, cy = base_ * h, tip = 0.97f * h;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Position along the tongue, 0 up to the base line and 1 at the tip: with height
                // 100 and base 0.25, py 61 gives (61 - 25) / 72 = 0.5.
                float t = clamp01((py - cy) / (tip - cy));
                // The factor t holds the base still and lets the sway grow towards the tip.
                float sway = flicker_ * bulb * fbm(px / scale_, py / (scale_ * 1.5f), s, 3) * t;
                float qx = px + sway;
                float heat;
                if (py < cy) {
                    heat = 1 - std::hypot(qx - cx, py - cy) / bulb;
                } else {
                    // At t = 0 this equals bulb, so the tongue joins the round base without a
                    // step; at t = 0.5 it is about 0.66 of it.
                    float halfWidth = bulb * std::pow(1 - t, 0.6f);
                    heat = halfWidth > 0.01f ? 1 - std::fabs(qx - cx) / halfWidth : 0;
                }
                // Noise takes away more heat towards the tip, up to about 0.45 * flicker_, so the
                // outline breaks up there while the base stays whole.
                heat -= flicker_ * t *
                        (0.5f + 0.5f * fbm(px / (scale_ * 0.7f), py / scale_, s ^ 0x9u, 3)) * 0.45f;
                float a = smoothstep(0, 0.25f, heat) * (1 - 0.6f * smoothstep(0.6f, 1, t));
                Color c = lerp(edge_, core_, smoothstep(0.2f, 0.8f, heat));
                image.at(x, y) = c.withAlpha(c.a * clamp01(a));
            }
        }
    }

private:
    float width_, base_, flicker_, scale_;
    Color core_, edge_;
};

}  // namespace

LayerPtr makeBlobLayer(const Params& p) {
    return std::make_shared<BlobLayer>(p);
}
LayerPtr makeFlameLayer(const Params& p) {
    return std::make_shared<FlameLayer>(p);
}

}  // namespace assetgen
