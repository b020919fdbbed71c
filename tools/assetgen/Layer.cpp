/*
 * Picks the function that builds a layer by searching one table for the recipe's "type". The same
 * table supplies the names in the error message, so a new layer type needs only its make function
 * and an entry here.
 */
#include "Layer.h"

#include <string_view>

#include "Generators.h"

namespace assetgen {

namespace {

struct Entry {
    std::string_view name;
    LayerPtr (*make)(const Params&);
};

constexpr Entry kLayers[] = {
    {"fill", makeFillLayer},       {"gradient", makeGradientLayer}, {"noise", makeNoiseLayer},
    {"speckle", makeSpeckleLayer}, {"streaks", makeStreaksLayer},   {"bevel", makeBevelLayer},
    {"rivets", makeRivetsLayer},   {"cracks", makeCracksLayer},     {"brick", makeBrickLayer},
    {"stone", makeStoneLayer},     {"wood", makeWoodLayer},         {"shapes", makeShapesLayer},
    {"blob", makeBlobLayer},       {"flame", makeFlameLayer},       {"stripes", makeStripesLayer},
};

}  // namespace

LayerPtr makeLayer(const Params& params) {
    std::string type = params.text("type");
    for (const Entry& entry : kLayers) {
        if (entry.name == type) return entry.make(params);
    }
    std::string known;
    for (const Entry& entry : kLayers) {
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    // No return follows, so this relies on fail() never coming back.
    params.fail("unknown layer type \"" + type + "\" (known: " + known + ")");
}

}  // namespace assetgen
