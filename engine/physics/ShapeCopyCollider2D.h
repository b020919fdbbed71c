#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// The shapes of another collider exactly as its body holds them, in that body's frame: on an
// object placed at that body's pose it stands where the other one stands, skin and all.
// Polygons and circles are copied; other shapes are left out.
class ShapeCopyCollider2D : public Collider2D {
public:
    const char* TypeName() const override { return "ShapeCopyCollider2D"; }
    // Takes the source's shapes, friction and bounciness as they are now.
    void CopyFrom(const Collider2D& source);

protected:
    void BuildShape(ShapeBuilder& builder) const override;

private:
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
};

}  // namespace engine
