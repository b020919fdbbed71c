// Planks of wood: growth-ring grain warped by noise, fibres along the grain, knots
// the grain flows around, dark seams between planks and optional nails.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Noise.h"

namespace assetgen {

namespace {

// u runs across the planks and v along the grain, both in pixels, whichever way the planks lie.
struct Knot {
    float u, v, radius;
};

class WoodLayer : public Layer {
public:
    explicit WoodLayer(const Params& p)
        : plank_(p.number("plank", 32, 2, 4096)),
          vertical_(
              p.choice<bool>("direction", "vertical", {{"vertical", true}, {"horizontal", false}})),
          seam_(p.number("seam", 1.5f, 0, 50)),
          seamColor_(p.color("seamColor", {0.18f, 0.1f, 0.05f, 1})),
          light_(p.color("light", {0.76f, 0.55f, 0.33f, 1})),
          dark_(p.color("dark", {0.5f, 0.32f, 0.17f, 1})),
          rings_(p.number("rings", 0.18f, 0.005f, 5)),
          warp_(p.number("warp", 6, 0, 200)),
          knots_(p.number("knots", 0.6f, 0, 20)),
          knotSize_(p.span("knotSize", {2.5f, 5})),
          variation_(p.number("variation", 0.08f, 0, 1)),
          nails_(p.number("nails", 0, 0, 4096)) {}

    void render(Image& image, uint64_t seed) const override {
        uint32_t s = static_cast<uint32_t>(seed);
        int across = vertical_ ? image.width() : image.height();
        int along = vertical_ ? image.height() : image.width();
        // Rounds up so that a partial plank covers the remainder: 100 pixels at plank 32 give 4
        // planks, the last one 4 pixels wide.
        int planks = std::max(1, static_cast<int>(std::ceil(static_cast<float>(across) / plank_)));
        std::vector<std::vector<Knot>> knots(static_cast<size_t>(planks));
        Rng rng(seed);
        for (int i = 0; i < planks; ++i) {
            // knots_ is the average number per 200 pixels of plank. At 0.6 and a length of 256
            // that is 0.768, so a plank gets no knot or, with a chance of 76.8%, one.
            float expected = knots_ * static_cast<float>(along) / 200.0f;
            int count =
                static_cast<int>(expected) + (rng.chance(expected - std::floor(expected)) ? 1 : 0);
            for (int k = 0; k < count; ++k) {
                knots[static_cast<size_t>(i)].push_back(
                    {static_cast<float>(i) * plank_ +
                         static_cast<float>(rng.range(0.25, 0.75)) * plank_,
                     static_cast<float>(rng.range(0, along)),
                     static_cast<float>(rng.range(knotSize_.x, knotSize_.y))});
            }
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float u = static_cast<float>(vertical_ ? x : y) + 0.5f;
                float v = static_cast<float>(vertical_ ? y : x) + 0.5f;
                // Only this plank's knots are passed on, so grain bent by a knot stops at the
                // seam.
                int plank = std::min(planks - 1, static_cast<int>(u / plank_));
                image.at(x, y) = woodAt(u, v, plank, knots[static_cast<size_t>(plank)], s, along);
            }
        }
    }

private:
    Color woodAt(float u, float v, int plank, const std::vector<Knot>& knots, uint32_t s,
                 int along) const {
        // Reseeded from the plank number for each pixel, so a whole plank shares one phase, ring
        // spacing and tone. Reordering these draws changes the look of existing seeds.
        Rng pick(latticeHash(plank, 7, s));
        float phase = static_cast<float>(pick.range(0, 100));
        float freq = rings_ * static_cast<float>(pick.range(0.8, 1.25));
        float tone = 1 + variation_ * static_cast<float>(pick.range(-1, 1));
        float local = u - static_cast<float>(plank) * plank_;
        // Gives each plank its own noise; the constants XORed in below separate the warp, fibre
        // and shading fields.
        uint32_t ps = s + static_cast<uint32_t>(plank) * 131u;

        // Grain lines run along v; the warp is stretched the same way.
        float bend = warp_ * fbm(u / 40, v / 260, ps ^ 0x61u, 3);
        float ring = u + bend;
        float knotDark = 0;
        for (const Knot& k : knots) {
            // Dividing by 2.2 stretches knots along the grain: radius 4 reaches 8.8 pixels in v.
            float du = u - k.u, dv = (v - k.v) / 2.2f;
            float r2 = (du * du + dv * dv) / (k.radius * k.radius);
            // Push the grain aside around the knot, smoothly on both sides.
            ring -= 0.9f * du * std::exp(-r2 / 5);
            // Distance in knot radii: darkest inside 0.7, gone by 1.6, with the cosine drawing
            // rings. Taking the maximum keeps overlapping knots from adding up.
            float r = std::sqrt(r2);
            if (r < 1.6f)
                knotDark = std::max(
                    knotDark, (1 - smoothstep(0.7f, 1.6f, r)) * (0.6f + 0.4f * std::cos(r * 9)));
        }
        float t = ring * freq + phase;
        t -= std::floor(t);
        // Light early wood, a darker band of late wood at the end of each ring.
        float late = smoothstep(0.55f, 0.9f, t) * (1 - smoothstep(0.9f, 1.0f, t));
        float fibre = 0.5f + 0.5f * fbm(u / 1.2f, v / 30, ps ^ 0x62u, 2);
        // With fibre at 0.5, early wood gets a mix of 0.05 and full late wood 0.7.
        float mix = clamp01(0.65f * late + 0.3f * fibre - 0.1f);
        Color c = lerp(light_, dark_, mix);
        c = lerp(c, dark_.scaled(0.55f), clamp01(knotDark));
        float k = tone * (1 + 0.06f * fbm(u / 8, v / 50, ps ^ 0x63u, 2));

        // Plank edges: a dark seam with a rounded shoulder on either side.
        float edge = std::min(local, plank_ - local);
        float shoulder = smoothstep(0, 3, edge - seam_ / 2);
        k *= 0.75f + 0.25f * shoulder;
        c = {clamp01(c.r * k), clamp01(c.g * k), clamp01(c.b * k), c.a};
        // Blended after the shading, so plank tone leaves the seam colour alone. The 0.5 centres a
        // one-pixel soft edge on the seam's border.
        c = lerp(seamColor_, c, clamp01(edge - seam_ / 2 + 0.5f));

        if (nails_ > 0) c = withNails(c, local, v, along);
        return c;
    }

    Color withNails(Color c, float local, float v, int along) const {
        // Rounds down to whole rows and spreads them evenly: length 256 with nails 100 gives 2
        // rows, 128 apart.
        int rows = std::max(1, static_cast<int>(static_cast<float>(along) / nails_));
        float spacing = static_cast<float>(along) / static_cast<float>(rows);
        // Offset from the row's centre line, half a spacing in, so rows sit at 64 and 192 in that
        // case and not on the image border.
        float nv = std::fmod(v, spacing) - spacing / 2;
        for (float nu : {plank_ * 0.3f, plank_ * 0.7f}) {
            float d = std::hypot(local - nu, nv);
            float head = coverage(d - 1.6f);
            if (head <= 0) continue;
            // The centre of the head gets 0.5; it brightens towards smaller local and larger v,
            // which makes the head look domed.
            float shine = clamp01(0.5f + 0.5f * ((nu - local) + nv) / 1.6f);
            Color metal{0.25f + 0.35f * shine, 0.25f + 0.35f * shine, 0.27f + 0.35f * shine, 1};
            c = lerp(c, metal, head);
        }
        return c;
    }

    float plank_;
    bool vertical_;
    float seam_;
    Color seamColor_, light_, dark_;
    float rings_, warp_, knots_;
    Vec2 knotSize_;
    float variation_, nails_;
};

}  // namespace

LayerPtr makeWoodLayer(const Params& p) {
    return std::make_shared<WoodLayer>(p);
}

}  // namespace assetgen
