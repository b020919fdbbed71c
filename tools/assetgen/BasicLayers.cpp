// Flat colour and gradient layers.
#include "Generators.h"
#include "Gradient.h"

namespace assetgen {

namespace {

class FillLayer : public Layer {
public:
    explicit FillLayer(const Params& p) : color_(p.color("color")) {}

    // Replaces each pixel, alpha included, instead of blending over what the image held. The seed
    // is unused, as nothing here is random.
    void render(Image& image, uint64_t) const override {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) image.at(x, y) = color_;
    }

private:
    Color color_;
};

class GradientLayer : public Layer {
public:
    explicit GradientLayer(const Params& p) : gradient_(p) {}

    void render(Image& image, uint64_t) const override {
        // The gradient is bound to the image's size, so each call binds a copy: render stays const
        // and the same layer can draw images of different sizes.
        Gradient g = gradient_;
        g.bind(image.width(), image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.at(x, y) = g.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }

private:
    Gradient gradient_;
};

}  // namespace

LayerPtr makeFillLayer(const Params& p) {
    return std::make_shared<FillLayer>(p);
}
LayerPtr makeGradientLayer(const Params& p) {
    return std::make_shared<GradientLayer>(p);
}

}  // namespace assetgen
