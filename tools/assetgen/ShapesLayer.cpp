// Vector shapes, drawn in order, each with an optional drop shadow, a fill (colour,
// gradient or any other layer seen through the shape), a bevel and a stroke.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Draw.h"
#include "Generators.h"
#include "Gradient.h"
#include "Sdf.h"
#include "Shape.h"

namespace assetgen {

namespace {

// `width` is the depth in pixels over which the edge lighting fades; `light` and `shade` are how
// far, from 0 to 1, lit and unlit edges move towards white and black.
struct Bevel {
    float width, light, shade, angle;
};

struct Shadow {
    Vec2 offset;
    float blur;
    Color color;
};

// parseItem sets at most one of the three fills. With none set, draw leaves the interior
// unpainted.
struct Item {
    ShapePtr shape;
    std::optional<Color> fillColor;
    std::optional<Gradient> fillGradient;
    LayerPtr fillLayer;
    std::optional<Color> stroke;
    float strokeWidth = 2;
    float soft = 1;
    float opacity = 1;
    std::optional<Bevel> bevel;
    std::optional<Shadow> shadow;
};

Item parseItem(const Params& p) {
    Item item;
    item.shape = parseShape(p);
    if (p.has("fill")) {
        const auto& fill = p.raw("fill");
        if (fill.is_string()) {
            item.fillColor = p.color("fill");
        } else if (fill.is_object() && fill.contains("type")) {
            // An object with "type" is a layer and one without is a gradient, so this test must
            // come before the plain object test, which would accept both.
            Params layer = p.child("fill");
            item.fillLayer = makeLayer(layer);
            layer.finish();
        } else if (fill.is_object()) {
            Params gradient = p.child("fill");
            item.fillGradient.emplace(gradient);
            gradient.finish();
        } else {
            p.failKey("fill", "must be a colour, a gradient or a layer");
        }
    }
    if (p.has("stroke")) {
        item.stroke = p.color("stroke");
        item.strokeWidth = p.number("strokeWidth", 2, 0.1f, 1000);
    }
    // An item with neither fill nor stroke would show nothing but its shadow, so it becomes solid
    // white. A stroke alone keeps an empty interior.
    if (!item.stroke && !p.has("fill")) item.fillColor = Color{1, 1, 1, 1};
    item.soft = p.number("soft", 1, 0.05f, 1000);
    item.opacity = p.number("opacity", 1, 0, 1);
    if (p.has("bevel")) {
        Params b = p.child("bevel");
        item.bevel = Bevel{b.number("width", 4, 0.1f, 1000), b.number("light", 0.4f, 0, 1),
                           b.number("shade", 0.4f, 0, 1), b.number("angle", 135, -360, 360)};
        b.finish();
    }
    if (p.has("shadow")) {
        Params s = p.child("shadow");
        item.shadow = Shadow{s.vec2("offset", {0, -2}), s.number("blur", 3, 0.1f, 1000),
                             s.color("color", {0, 0, 0, 0.4f})};
        s.finish();
    }
    return item;
}

class ShapesLayer : public Layer {
public:
    explicit ShapesLayer(const Params& p) {
        for (const Params& child : p.children("items", "item")) {
            items_.push_back(parseItem(child));
            child.finish();
        }
    }

    void render(Image& image, uint64_t seed) const override {
        // The index goes into the seed so that items with the same fill layer get seeds of their
        // own. Reordering the items therefore changes their textures.
        for (size_t i = 0; i < items_.size(); ++i) draw(image, items_[i], combineSeed(seed, i));
    }

private:
    static void draw(Image& image, const Item& item, uint64_t seed) {
        int w = image.width(), h = image.height();
        Vec2 canvas{static_cast<float>(w), static_cast<float>(h)};
        Image texture;
        // The fill layer is rendered once at full image size and then read at the same pixel, so
        // its pattern lines up with the image and not with the shape's position.
        if (item.fillLayer) {
            texture = Image(w, h);
            item.fillLayer->render(texture, seed);
        }
        // bind fits the gradient to this image size, so it works on a copy and leaves the shared
        // item as parsed.
        std::optional<Gradient> gradient = item.fillGradient;
        if (gradient) gradient->bind(w, h);
        const Shape& shape = *item.shape;
        auto distance = [&](Vec2 q) { return shape.distance(q, canvas); };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                Color out = image.at(x, y);
                if (item.shadow) {
                    const Shadow& s = *item.shadow;
                    // Moving the query point back by the offset moves the shadow forward by it.
                    // With offset (0, -2), the pixel at height 10 asks about height 12, so the
                    // shadow falls 2 pixels lower.
                    float d = distance({p.x - s.offset.x, p.y - s.offset.y});
                    // The shadow fades across the outline: full at `blur` pixels inside, half on
                    // the edge and gone at `blur` pixels outside.
                    float c = 1 - smoothstep(-s.blur, s.blur, d);
                    out = over(out, s.color.withAlpha(s.color.a * c * item.opacity));
                }
                float d = distance(p);
                bool filled = item.fillColor || item.fillGradient || item.fillLayer;
                if (filled) {
                    float c = coverage(d, item.soft);
                    if (c > 0) {
                        Color fill = item.fillColor ? *item.fillColor
                                     : gradient     ? gradient->at(p.x, p.y)
                                                    : texture.at(x, y);
                        if (item.bevel) fill = bevelled(fill, distance, p, d, *item.bevel);
                        out = over(out, fill.withAlpha(fill.a * c * item.opacity));
                    }
                }
                if (item.stroke) {
                    // Taking the absolute distance centres the stroke on the outline: a width of 2
                    // covers 1 pixel inside and 1 outside. It is painted after the fill and so
                    // covers the fill's inner edge.
                    float c = coverage(std::fabs(d) - item.strokeWidth / 2, item.soft);
                    if (c > 0)
                        out = over(out, item.stroke->withAlpha(item.stroke->a * c * item.opacity));
                }
                image.at(x, y) = out;
            }
        }
    }

    // Finds the outward normal from how the distance changes over one pixel in x and y, then mixes
    // the fill towards white or black by the light on that normal. This costs four more distance
    // queries per pixel, so pixels deeper than the bevel return first.
    template <typename Distance>
    static Color bevelled(Color fill, const Distance& distance, Vec2 p, float d, const Bevel& b) {
        if (-d >= b.width) return fill;
        float gx = distance({p.x + 0.5f, p.y}) - distance({p.x - 0.5f, p.y});
        float gy = distance({p.x, p.y + 0.5f}) - distance({p.x, p.y - 0.5f});
        // The slope can vanish, as at the centre of a circle; the floor avoids a division by zero.
        float len = std::max(std::hypot(gx, gy), 1e-6f);
        // Soft pixels just outside the outline have a positive d and are lit as if they lay on the
        // edge.
        float s = bevelShade(std::max(-d, 0.0f), gx / len, gy / len, b.width, b.angle);
        // The target keeps the fill's alpha, so the mix changes colour and not opacity. With s =
        // 0.5 and light 0.4, the fill moves 0.2 of the way to white.
        Color target = s > 0 ? Color{1, 1, 1, fill.a} : Color{0, 0, 0, fill.a};
        return lerp(fill, target, std::fabs(s) * (s > 0 ? b.light : b.shade));
    }

    std::vector<Item> items_;
};

}  // namespace

LayerPtr makeShapesLayer(const Params& p) {
    return std::make_shared<ShapesLayer>(p);
}

}  // namespace assetgen
