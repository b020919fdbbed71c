#pragma once

#include <memory>

#include "Image.h"
#include "Params.h"

namespace assetgen {

// One generator of a sprite recipe. It is built from its parameters once (which is
// where recipes are checked) and then draws into a transparent image of its size.
class Layer {
public:
    virtual ~Layer() = default;
    virtual void render(Image& image, uint64_t seed) const = 0;
};

using LayerPtr = std::shared_ptr<const Layer>;

// Builds the generator named by the "type" key; the caller checks for leftover keys.
LayerPtr makeLayer(const Params& params);

}  // namespace assetgen
