#pragma once

#include "Layer.h"

namespace assetgen {

// Plain fills and gradients.
LayerPtr makeFillLayer(const Params& params);
LayerPtr makeGradientLayer(const Params& params);
// Noise mapped through a colour ramp, and scattered dots.
LayerPtr makeNoiseLayer(const Params& params);
LayerPtr makeSpeckleLayer(const Params& params);
// Surface details laid over a material.
LayerPtr makeStreaksLayer(const Params& params);
LayerPtr makeBevelLayer(const Params& params);
LayerPtr makeRivetsLayer(const Params& params);
LayerPtr makeCracksLayer(const Params& params);
// Materials.
LayerPtr makeBrickLayer(const Params& params);
LayerPtr makeStoneLayer(const Params& params);
LayerPtr makeWoodLayer(const Params& params);
// Vector shapes with fills, strokes, bevels and shadows.
LayerPtr makeShapesLayer(const Params& params);
// Particle sprites.
LayerPtr makeBlobLayer(const Params& params);
LayerPtr makeFlameLayer(const Params& params);

}  // namespace assetgen
