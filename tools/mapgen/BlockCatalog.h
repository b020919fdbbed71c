#pragma once

#include <map>
#include <string>

#include "game/world/NodeID.h"

namespace mapgen {

// What the layout needs of a block kind, measured from its template: the box around its
// solid colliders, unturned, its weight, and the fixed joint of its own if it has one.
struct BlockShape {
    double width = 0, height = 0;
    // Centre of that box relative to the block's origin.
    double offsetX = 0, offsetY = 0;
    bool hasJoint = false;
    // Of all its bodies, and the force past which its own weld lets go.
    double mass = 0;
    double breakForce = 0;
};

class BlockCatalog {
public:
    // Builds every block template under the engine's asset root once, inactive, and
    // measures it. Needs a running engine. Kinds without a template are left out.
    static BlockCatalog Measure();

    bool Has(NodeID kind) const { return shapes_.contains(kind); }
    // Throws for a kind without a template: a recipe that names one is wrong.
    const BlockShape& Shape(NodeID kind) const;
    const std::map<NodeID, std::string>& missing() const { return missing_; }

private:
    std::map<NodeID, BlockShape> shapes_;
    std::map<NodeID, std::string> missing_;
};

}  // namespace mapgen
