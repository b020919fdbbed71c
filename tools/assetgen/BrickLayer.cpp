// Bricks in running bond: per-brick colour from a palette, worn edges, a little
// surface noise, and mortar joints shaded where the brick above overhangs them.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Noise.h"

namespace assetgen {

namespace {

class BrickLayer : public Layer {
public:
    explicit BrickLayer(const Params& p)
        : brick_(p.vec2("brick", {30, 12})),
          mortar_(p.number("mortar", 3, 0, 100)),
          mortarColor_(p.color("mortarColor", {0.72f, 0.69f, 0.63f, 1})),
          colors_(p.colors("colors", {{0.62f, 0.27f, 0.18f, 1}})),
          variation_(p.number("variation", 0.12f, 0, 1)),
          bond_(p.number("bond", 0.5f, 0, 1)),
          offset_(p.vec2("offset", {0, 0})),
          noise_(p.number("noise", 0.12f, 0, 1)),
          wear_(p.number("wear", 1.0f, 0, 20)),
          shading_(p.number("shading", 0.25f, 0, 1)),
          spots_(p.number("spots", 0.3f, 0, 1)) {
        // This also keeps both pitches above zero when mortar is 0, which the divisions in render
        // depend on.
        if (brick_.x < 2 || brick_.y < 2) p.failKey("brick", "must be at least 2 x 2 pixels");
    }

    void render(Image& image, uint64_t seed) const override {
        uint32_t s = static_cast<uint32_t>(seed);
        float pitchX = brick_.x + mortar_, pitchY = brick_.y + mortar_;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f + offset_.x;
                float py = static_cast<float>(y) + 0.5f + offset_.y;
                int row = static_cast<int>(std::floor(py / pitchY));
                // Odd rows slide sideways by a share of the pitch: 30 px bricks with 3 px mortar
                // and a bond of 0.5 shift by 16.5 px. The test holds for the negative rows a
                // negative offset brings, since -1 & 1 is 1.
                float shift = (row & 1) ? bond_ * pitchX : 0;
                int col = static_cast<int>(std::floor((px + shift) / pitchX));
                // Position inside the cell, from 0 up to the pitch; the brick fills the part up to
                // brick_ and mortar the rest. With the default sizes, lx = 31 gives brick_.x - lx
                // = -1, and a negative edge means mortar.
                float lx = px + shift - static_cast<float>(col) * pitchX;
                float ly = py - static_cast<float>(row) * pitchY;
                // Mortar sits on the right of and above each brick; worn edges eat into the brick.
                float edge = std::min(std::min(lx, brick_.x - lx), std::min(ly, brick_.y - ly));
                float wear = wear_ * (0.5f + 0.5f * fbm(px / 3, py / 3, s ^ 0x77u, 2));
                // The 0.5 centres a one-pixel soft edge on the outline: without wear, a pixel with
                // edge 0 is half brick and one with edge 0.5 is all brick.
                float inBrick = clamp01(edge - wear + 0.5f);
                Color mortar = mortarAt(px, py, ly, s);
                Color brick = brickAt(px, py, lx, ly, col, row, s);
                image.at(x, y) = lerp(mortar, brick, inBrick);
            }
        }
    }

private:
    Color brickAt(float px, float py, float lx, float ly, int col, int row, uint32_t s) const {
        // Seeded by the brick's cell, so all pixels of a brick repeat the same draws and agree on
        // palette entry and tone. Changing the order of the draws recolours existing walls.
        Rng pick(latticeHash(col, row, s));
        Color base = colors_[static_cast<size_t>(pick.below(static_cast<int>(colors_.size())))];
        float tone = 1 + variation_ * static_cast<float>(pick.range(-1, 1));
        // Each pattern flips different seed bits so that grain, mottle, spots and wear don't line
        // up. They are sampled at wall coordinates, not brick ones, so they don't repeat from
        // brick to brick.
        float grain = noise_ * fbm(px / 4, py / 4, s ^ 0x1234u, 3);
        float mottle = 0.5f * noise_ * fbm(px / 14, py / 9, s ^ 0x4321u, 2);
        float spot =
            spots_ * smoothstep(0.55f, 0.8f, fbm(px / 5, py / 5, s ^ 0x999u, 2) * 0.5f + 0.5f);
        // Light from above: the top face catches it, the underside falls into shadow.
        float top = smoothstep(2.5f, 0, brick_.y - ly), bottom = smoothstep(2.5f, 0, ly);
        float left = smoothstep(2.0f, 0, lx);
        float k = tone * (1 + grain + mottle) *
                  (1 + shading_ * (0.6f * top + 0.3f * left - bottom)) * (1 - 0.35f * spot);
        return {clamp01(base.r * k), clamp01(base.g * k), clamp01(base.b * k), base.a};
    }

    Color mortarAt(float px, float py, float ly, uint32_t s) const {
        float grit = 0.12f * fbm(px / 2, py / 2, s ^ 0x5555u, 2);
        // Joints under a brick are shaded by its overhang.
        float shadow = ly > brick_.y ? smoothstep(brick_.y, brick_.y + mortar_, ly) * 0.35f : 0;
        float k = (1 + grit) * (1 - shadow) * 0.92f;
        return {clamp01(mortarColor_.r * k), clamp01(mortarColor_.g * k),
                clamp01(mortarColor_.b * k), mortarColor_.a};
    }

    Vec2 brick_;
    float mortar_;
    Color mortarColor_;
    std::vector<Color> colors_;
    float variation_, bond_;
    Vec2 offset_;
    float noise_, wear_, shading_, spots_;
};

}  // namespace

LayerPtr makeBrickLayer(const Params& p) {
    return std::make_shared<BrickLayer>(p);
}

}  // namespace assetgen
