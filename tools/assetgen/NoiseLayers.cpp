// Noise through a colour ramp, and scattered specks.
#include <algorithm>
#include <cmath>

#include "Draw.h"
#include "Generators.h"
#include "Noise.h"

namespace assetgen {

namespace {

enum class NoiseKind { Fbm, Ridged, Turbulence, Cells };

// Colours each pixel on its own: value() gives a noise level of about 0 to 1, render() stretches
// and shifts it, and the ramp picks the colour. Bad parameters fail in the constructor, before
// rendering.
class NoiseLayer : public Layer {
public:
    explicit NoiseLayer(const Params& p) {
        kind_ = p.choice<NoiseKind>("kind", "fbm",
                                    {{"fbm", NoiseKind::Fbm},
                                     {"ridged", NoiseKind::Ridged},
                                     {"turbulence", NoiseKind::Turbulence},
                                     {"cells", NoiseKind::Cells}});
        scale_ = p.pair("scale", 16);
        // Rendering divides by both scales, so zero has to be refused here.
        if (scale_.x <= 0 || scale_.y <= 0) p.failKey("scale", "must be positive");
        octaves_ = p.integer("octaves", 4, 1, 8);
        gain_ = p.number("gain", 0.5f, 0, 1);
        warp_ = p.number("warp", 0, 0, 1000);
        contrast_ = p.number("contrast", 1, 0, 100);
        bias_ = p.number("bias", 0, -1, 1);
        ramp_ = p.has("ramp") ? p.ramp("ramp") : ColorRamp({{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}});
    }

    void render(Image& image, uint64_t seed) const override {
        uint32_t s = static_cast<uint32_t>(seed);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Bend the sample position by up to about warp_ pixels, with noise twice as coarse
                // as the main pattern. With one seed for both, wx and wy would be equal and push
                // along a diagonal.
                if (warp_ > 0) {
                    float wx = fbm(px / (scale_.x * 2), py / (scale_.y * 2), s ^ 0xa11u, 3);
                    float wy = fbm(px / (scale_.x * 2), py / (scale_.y * 2), s ^ 0xb22u, 3);
                    px += wx * warp_;
                    py += wy * warp_;
                }
                float v = value(px, py, s);
                // Contrast pivots on 0.5, then bias shifts the result: 0.6 with contrast 2 and
                // bias 0.1 gives 0.2 + 0.5 + 0.1 = 0.8. The clamp also catches noise that strays
                // outside 0 to 1.
                v = clamp01((v - 0.5f) * contrast_ + 0.5f + bias_);
                image.at(x, y) = ramp_.sample(v);
            }
        }
    }

private:
    float value(float x, float y, uint32_t s) const {
        switch (kind_) {
            case NoiseKind::Fbm:
                return 0.5f + 0.5f * fbm(x / scale_.x, y / scale_.y, s, octaves_, gain_);
            case NoiseKind::Ridged:
                // gain_ has no effect on this kind.
                return ridged(x / scale_.x, y / scale_.y, s, octaves_);
            case NoiseKind::Turbulence:
                // Folding the noise at zero puts the low levels where it changes sign; the factor
                // 1.6 reaches full level at 0.625 already.
                return clamp01(1.6f *
                               std::fabs(fbm(x / scale_.x, y / scale_.y, s, octaves_, gain_)));
            case NoiseKind::Cells:
                // The top 24 bits of the id fit a float exactly, so the quotient stays below 1,
                // and all points of a cell share one level.
                return static_cast<float>(cellular(x, y, scale_.x, scale_.y, 1, s).id >> 8) /
                       16777216.0f;
        }
        return 0;
    }

    NoiseKind kind_ = NoiseKind::Fbm;
    Vec2 scale_;
    int octaves_;
    float gain_, warp_, contrast_, bias_;
    ColorRamp ramp_;
};

class SpeckleLayer : public Layer {
public:
    explicit SpeckleLayer(const Params& p)
        : density_(p.number("density", 5, 0, 1000)),
          radius_(p.span("radius", {0.5f, 1.5f})),
          alpha_(p.span("alpha", {1, 1})),
          soft_(p.number("soft", 1, 0.01f, 100)),
          colors_(p.colors("colors", {{0, 0, 0, 1}})) {}

    void render(Image& image, uint64_t seed) const override {
        Rng rng(seed);
        double area = static_cast<double>(image.width()) * image.height();
        // Density counts specks per 1000 pixels: 5 on a 64 x 64 image gives 20.48, cut to 20. The
        // cap bounds the work on large images.
        int count = static_cast<int>(std::min(200000.0, density_ * area / 1000.0));
        for (int i = 0; i < count; ++i) {
            // The draws come in a fixed order; adding or moving one changes the later specks for
            // the same seed.
            float x = static_cast<float>(rng.range(0, image.width()));
            float y = static_cast<float>(rng.range(0, image.height()));
            float r = static_cast<float>(rng.range(radius_.x, radius_.y));
            Color c = colors_[static_cast<size_t>(rng.below(static_cast<int>(colors_.size())))];
            c.a *= static_cast<float>(rng.range(alpha_.x, alpha_.y));
            drawDisc(image, x, y, r, c, soft_);
        }
    }

private:
    float density_;
    Vec2 radius_, alpha_;
    float soft_;
    std::vector<Color> colors_;
};

}  // namespace

LayerPtr makeNoiseLayer(const Params& p) {
    return std::make_shared<NoiseLayer>(p);
}
LayerPtr makeSpeckleLayer(const Params& p) {
    return std::make_shared<SpeckleLayer>(p);
}

}  // namespace assetgen
