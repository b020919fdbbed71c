// Rubble or coursed stone: Voronoi cells become stones with rounded, lit edges,
// set in darker recessed joints.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Noise.h"
#include "Sdf.h"

namespace assetgen {

namespace {

// Works out each pixel from its position and the seed alone: find the cell, measure how far inside
// the stone the pixel lies, then mix the stone and joint colours by that depth.
class StoneLayer : public Layer {
public:
    explicit StoneLayer(const Params& p)
        : stone_(p.vec2("stone", {28, 20})),
          jitter_(p.number("jitter", 0.9f, 0, 1)),
          joint_(p.number("joint", 2.5f, 0, 50)),
          jointColor_(p.color("jointColor", {0.25f, 0.24f, 0.22f, 1})),
          colors_(p.colors("colors", {{0.55f, 0.53f, 0.5f, 1}})),
          variation_(p.number("variation", 0.1f, 0, 1)),
          noise_(p.number("noise", 0.12f, 0, 1)),
          roundness_(p.number("roundness", 5, 0.5f, 100)),
          shading_(p.number("shading", 0.5f, 0, 1)),
          wobble_(p.number("wobble", 2, 0, 50)) {
        if (stone_.x < 4 || stone_.y < 4) p.failKey("stone", "must be at least 4 x 4 pixels");
    }

    void render(Image& image, uint64_t seed) const override {
        // The low 32 bits seed the noise. XOR with a different constant for each use keeps the
        // wobble, edge, grain and grit patterns from repeating one another.
        uint32_t s = static_cast<uint32_t>(seed);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Wobble the lookup so borders are not ruler-straight.
                float wx = px + wobble_ * fbm(px / 9, py / 9, s ^ 0x31u, 2);
                float wy = py + wobble_ * fbm(px / 9, py / 9, s ^ 0x32u, 2);
                Cell cell = cellular(wx, wy, stone_.x, stone_.y, jitter_, s);
                // Half the joint is taken from the stone on either side of a border, so the
                // default of 2.5 takes 1.25 pixels from each. The noise term roughens the stone's
                // edge.
                float inside =
                    cell.edge - joint_ / 2 - 0.8f * fbm(px / 2.5f, py / 2.5f, s ^ 0x33u, 2);
                Color stone = stoneAt(px, py, cell, inside, s);
                Color joint = jointAt(px, py, inside, s);
                // Blends over one pixel: pure joint at -0.5, half and half at 0, pure stone from
                // 0.5.
                image.at(x, y) = lerp(joint, stone, clamp01(inside + 0.5f));
            }
        }
    }

private:
    Color stoneAt(float px, float py, const Cell& cell, float inside, uint32_t s) const {
        // Seeding from the cell id gives the pixels of one stone the same colour and tone. The
        // colour is drawn before the tone, and swapping them would recolour existing walls.
        Rng pick(cell.id);
        Color base = colors_[static_cast<size_t>(pick.below(static_cast<int>(colors_.size())))];
        float tone = 1 + variation_ * static_cast<float>(pick.range(-1, 1));
        // Adding the cell id to the noise seed breaks the grain at the joints, so it does not run
        // on from one stone into the next.
        float grain = noise_ * fbm(px / 3, py / 3, (s ^ 0x41u) + cell.id, 3);
        float mottle = noise_ * fbm(px / 11, py / 11, (s ^ 0x42u) + cell.id, 2);
        float light =
            bevelShade(std::max(inside, 0.0f), cell.normalX, cell.normalY, roundness_, 120);
        // The edges are passed in reverse so that the darkening is 0.25 at the rim and falls to 0
        // at a depth of roundness_.
        float occlusion = 0.25f * smoothstep(roundness_, 0, inside);
        // The factors multiply, so they scale brightness and keep the hue until a channel clips.
        // Tone 1.1, lighting 1.2 and occlusion 0.1 without grain give 1.1 * 1.2 * 0.9 = 1.188,
        // which takes a channel of 0.5 to 0.594.
        float k = tone * (1 + grain + mottle) * (1 + shading_ * light) * (1 - occlusion);
        return {clamp01(base.r * k), clamp01(base.g * k), clamp01(base.b * k), base.a};
    }

    Color jointAt(float px, float py, float inside, uint32_t s) const {
        // No cell id goes into this seed, so the grit runs on unbroken through neighbouring
        // joints.
        float grit = 0.15f * fbm(px / 2, py / 2, s ^ 0x51u, 2);
        float depth = 0.3f * smoothstep(0, -joint_ / 2, inside);
        float k = (1 + grit) * (1 - depth);
        return {clamp01(jointColor_.r * k), clamp01(jointColor_.g * k), clamp01(jointColor_.b * k),
                jointColor_.a};
    }

    Vec2 stone_;
    float jitter_, joint_;
    Color jointColor_;
    std::vector<Color> colors_;
    float variation_, noise_, roundness_, shading_, wobble_;
};

}  // namespace

LayerPtr makeStoneLayer(const Params& p) {
    return std::make_shared<StoneLayer>(p);
}

}  // namespace assetgen
