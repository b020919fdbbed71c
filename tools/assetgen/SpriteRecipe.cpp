/*
 * Parses sprite entries into recipes and renders them to images. A recipe is a size plus an
 * ordered list of layer slots, and renderSprite draws each slot into an image of its own and
 * composites it onto the canvas. A sprite can build on those defined before it in two ways: "base"
 * copies the earlier recipe and adds layers on top, while a "sprite" layer stamps the finished
 * picture. Both look names up in `earlier`, so entries must be parsed in order and the caller must
 * keep that map up to date.
 */
#include "SpriteRecipe.h"

#include <cmath>
#include <memory>
#include <utility>

#include "Random.h"

namespace assetgen {

namespace {

constexpr int kMaxSide = 4096;

BlendMode parseBlend(const Params& p) {
    return p.choice<BlendMode>("blend", "normal",
                               {{"normal", BlendMode::Normal},
                                {"multiply", BlendMode::Multiply},
                                {"screen", BlendMode::Screen},
                                {"add", BlendMode::Add}});
}

void readSize(const Params& p, SpriteRecipe& sprite) {
    // The two flags are equal when both keys are given or neither is, so this one test rejects
    // both cases.
    if (p.has("size") == p.has("units")) {
        p.fail("give exactly one of \"size\" (pixels) or \"units\" (world units at 100 px each)");
    }
    Vec2 size = p.has("size") ? p.vec2("size") : p.vec2("units");
    if (p.has("units")) size = {size.x * kPixelsPerUnit, size.y * kPixelsPerUnit};
    // Rounding comes before the range check, so the limits apply to the final pixels: 0.64 units
    // becomes 64 pixels, and a size of 0.4 pixels rounds to 0 and fails.
    sprite.width = static_cast<int>(std::lround(size.x));
    sprite.height = static_cast<int>(std::lround(size.y));
    if (sprite.width < 1 || sprite.height < 1 || sprite.width > kMaxSide ||
        sprite.height > kMaxSide) {
        p.fail("size must be 1 to " + std::to_string(kMaxSide) + " pixels on each side");
    }
}

// Draws an earlier sprite at its own size, so one picture can be made of others (a truck
// of its cab and wheels) or cut from a bigger one (a door from the car it belongs to).
class StampLayer : public Layer {
public:
    // Keeps its own copy of the recipe, so the layer does not depend on the `earlier` map once
    // parsing is over.
    explicit StampLayer(SpriteRecipe source) : source_(std::move(source)) {}
    // The seed is ignored because the source's slots carry their own, which makes the stamp match
    // the source sprite. The blend, opacity and clip of the stamping slot are applied later, by
    // renderSprite.
    void render(Image& image, uint64_t) const override {
        Image stamp = renderSprite(source_);
        composite(image, stamp, 0, 0, BlendMode::Normal, 1, false);
    }

private:
    SpriteRecipe source_;
};

// `slot` arrives with blend, opacity, clip and seed already filled in by parseSlot; this adds the
// rectangle and the layer.
LayerSlot parseStamp(const Params& p, LayerSlot slot,
                     const std::map<std::string, const SpriteRecipe*>& earlier) {
    std::string name = p.text("sprite");
    auto it = earlier.find(name);
    // Accepting only names defined earlier also rules out cycles, which would make renderSprite
    // call itself without end.
    if (it == earlier.end())
        p.failKey("sprite", "names \"" + name + "\", which is not defined before it");
    if (p.has("rect"))
        p.failKey("rect", "a sprite layer takes its size from the sprite; use \"at\"");
    Vec2 at = p.vec2("at", {0, 0});
    slot.rect =
        std::array<int, 4>{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                           it->second->width, it->second->height};
    slot.layer = std::make_shared<StampLayer>(*it->second);
    return slot;
}

// `index` counts within this entry's own "layers" list, not the layers taken from a base.
// Inserting a layer therefore changes the seeds, and so the random detail, of those after it.
LayerSlot parseSlot(const Params& p, const std::string& spritePath, size_t index,
                    const std::map<std::string, const SpriteRecipe*>& earlier) {
    LayerSlot slot;
    slot.blend = parseBlend(p);
    slot.opacity = p.number("opacity", 1, 0, 1);
    slot.clip = p.flag("clip", false);
    int userSeed = p.integer("seed", 0, 0, 1 << 30);
    // Seeded from the sprite that defines the layer, so a sprite built on a base
    // reproduces the base's pixels exactly.
    slot.seed =
        combineSeed(combineSeed(hashName(spritePath), index), static_cast<uint64_t>(userSeed));
    if (p.text("type") == "sprite") return parseStamp(p, slot, earlier);
    if (p.has("rect")) {
        auto r = p.numbers("rect", 4);
        std::array<int, 4> rect;
        for (int i = 0; i < 4; ++i)
            rect[static_cast<size_t>(i)] = static_cast<int>(std::lround(r[static_cast<size_t>(i)]));
        // Only the width and height are limited, as they size the layer's image. The position may
        // be negative.
        if (rect[2] < 1 || rect[3] < 1 || rect[2] > kMaxSide || rect[3] > kMaxSide) {
            p.failKey("rect", "must have a width and height of 1 to " + std::to_string(kMaxSide));
        }
        slot.rect = rect;
    }
    slot.layer = makeLayer(p);
    return slot;
}

}  // namespace

SpriteRecipe parseSprite(const Params& p,
                         const std::map<std::string, const SpriteRecipe*>& earlier) {
    SpriteRecipe sprite;
    sprite.path = p.text("path");
    // Copies everything but the path, so the base's layers come first and those listed below are
    // drawn over them. The later reads use the copied values as defaults or replace them.
    if (p.has("base")) {
        std::string base = p.text("base");
        auto it = earlier.find(base);
        if (it == earlier.end())
            p.failKey("base", "names \"" + base + "\", which is not defined before it");
        if (p.has("size") || p.has("units"))
            p.fail("a sprite with a base takes its size from the base");
        sprite.width = it->second->width;
        sprite.height = it->second->height;
        sprite.pivot = it->second->pivot;
        sprite.border = it->second->border;
        sprite.layers = it->second->layers;
        sprite.mirror = it->second->mirror;
    } else {
        readSize(p, sprite);
    }
    sprite.pivot = p.vec2("pivot", sprite.pivot);
    if (sprite.pivot.x < 0 || sprite.pivot.x > 1 || sprite.pivot.y < 0 || sprite.pivot.y > 1) {
        p.failKey("pivot", "must be within 0..1 on both axes");
    }
    if (p.has("border")) {
        auto b = p.numbers("border", 4);
        for (int i = 0; i < 4; ++i) {
            float v = b[static_cast<size_t>(i)];
            if (v < 0 || v != std::floor(v))
                p.failKey("border", "must be whole pixels, not negative");
            sprite.border[static_cast<size_t>(i)] = static_cast<int>(v);
        }
        // The order is left, bottom, right, top, so opposite sides are 0 with 2 and 1 with 3. On a
        // 64-pixel-wide sprite, left 40 and right 30 make 70 and are rejected.
        if (sprite.border[0] + sprite.border[2] > sprite.width ||
            sprite.border[1] + sprite.border[3] > sprite.height) {
            p.failKey("border", "is larger than the sprite");
        }
    }
    // Inherited from the base unless given here. The flip happens once, after the last layer, so
    // layers added to a mirrored base are flipped along with it.
    sprite.mirror = p.flag("mirror", sprite.mirror);
    auto layers = p.children("layers", "layer");
    if (layers.empty() && !p.has("base")) p.failKey("layers", "must list at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) {
        sprite.layers.push_back(parseSlot(layers[i], sprite.path, i, earlier));
        layers[i].finish();
    }
    return sprite;
}

// Drawing a slot into its own image first lets blend, opacity and clip act on the finished layer.
// A slot without a rectangle covers the whole sprite.
Image renderSprite(const SpriteRecipe& recipe) {
    Image canvas(recipe.width, recipe.height);
    for (const LayerSlot& slot : recipe.layers) {
        int x = 0, y = 0, w = recipe.width, h = recipe.height;
        if (slot.rect) {
            x = (*slot.rect)[0];
            y = (*slot.rect)[1];
            w = (*slot.rect)[2];
            h = (*slot.rect)[3];
        }
        Image layer(w, h);
        slot.layer->render(layer, slot.seed);
        composite(canvas, layer, x, y, slot.blend, slot.opacity, slot.clip);
    }
    if (recipe.mirror) {
        // Stopping at half the width swaps each pair once; going further would undo the flip. At
        // width 5, columns 0 and 1 trade places with 4 and 3, and column 2 stays.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width() / 2; ++x)
                std::swap(canvas.at(x, y), canvas.at(canvas.width() - 1 - x, y));
    }
    return canvas;
}

}  // namespace assetgen
