// Evenly repeating bands with a colour profile across each one: corrugated sheet,
// grilles, slats, weave.
#include <cmath>

#include "Generators.h"

namespace assetgen {

namespace {

class StripesLayer : public Layer {
public:
    // The default ramp is black at both ends, so one band meets the next without a jump.
    explicit StripesLayer(const Params& p)
        : period_(p.number("period", 16, 1, 4096)),
          angle_(p.number("angle", 0, -360, 360)),
          offset_(p.number("offset", 0, -1e5f, 1e5f)),
          ramp_(p.has("ramp")
                    ? p.ramp("ramp")
                    : ColorRamp({{0, {0, 0, 0, 1}}, {0.5f, {1, 1, 1, 1}}, {1, {0, 0, 0, 1}}})) {}

    void render(Image& image, uint64_t) const override {
        float dx = std::cos(angle_ * kDegrees), dy = std::sin(angle_ * kDegrees);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The pixel centre projected onto the direction of angle_. At angle 0 only x
                // counts, which gives vertical bands.
                float across = (static_cast<float>(x) + 0.5f) * dx +
                               (static_cast<float>(y) + 0.5f) * dy + offset_;
                // Four samples across the pixel keep sharp edges in the profile smooth.
                Color sum;
                for (float sub : {-0.375f, -0.125f, 0.125f, 0.375f}) {
                    float t = (across + sub) / period_;
                    // Subtracting the floor wraps negative positions too: -4 with period 16 gives
                    // -0.25, which becomes 0.75.
                    Color c = ramp_.sample(t - std::floor(t));
                    // Colours are weighted by alpha, so transparent samples add no tint.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
                // Dividing by the summed alpha undoes that weighting. Two opaque red samples and
                // two clear ones give pure red at alpha 0.5, not a darker red.
                image.at(x, y) = sum.a > 0
                                     ? Color{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4}
                                     : Color{};
            }
        }
    }

private:
    float period_, angle_, offset_;
    ColorRamp ramp_;
};

}  // namespace

LayerPtr makeStripesLayer(const Params& p) {
    return std::make_shared<StripesLayer>(p);
}

}  // namespace assetgen
