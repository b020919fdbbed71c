/*
 * Hands each stored path to the shape builder as a loop or an open chain. The offset is added to
 * the ghost points too, so they keep their place relative to the chain's ends.
 */
#include "engine/physics/ChainCollider2D.h"

namespace engine {

void ChainCollider2D::SetPaths(std::vector<ChainPath> paths) {
    paths_ = std::move(paths);
    ShapeChanged();
}

void ChainCollider2D::BuildShape(ShapeBuilder& builder) const {
    Vec2 o = offset();
    for (const ChainPath& path : paths_) {
        std::vector<Vec2> shifted;
        shifted.reserve(path.points.size());
        for (Vec2 p : path.points) shifted.push_back(p + o);
        if (path.closed)
            builder.AddChainLoop(shifted);
        else
            builder.AddChain(shifted, path.ghostBefore + o, path.ghostAfter + o);
    }
}

}  // namespace engine
