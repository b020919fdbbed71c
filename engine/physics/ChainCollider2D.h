#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A line of points for a chain collider, solid on its left (anticlockwise around a solid).
// An open chain continues smoothly through its ghost points, the neighbours it has in a
// longer outline that another chain carries on.
struct ChainPath {
    std::vector<Vec2> points;
    bool closed = true;
    Vec2 ghostBefore, ghostAfter;
};

// One-sided chains built at run time, for outlines traced from images. Hollow: what starts
// inside an outline is not pushed out.
class ChainCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "ChainCollider2D"; }

    const std::vector<ChainPath>& paths() const { return paths_; }
    void SetPaths(std::vector<ChainPath> paths);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    std::vector<ChainPath> paths_;
};

}  // namespace engine
