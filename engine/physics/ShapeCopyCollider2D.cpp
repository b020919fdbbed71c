/*
 * Holds value copies of another collider's polygon and circle shapes and adds them to its own body
 * through the builder.
 */
#include "engine/physics/ShapeCopyCollider2D.h"

#include <box2d/b2_fixture.h>

namespace engine {

void ShapeCopyCollider2D::CopyFrom(const Collider2D& source) {
    // Cleared first, so a second call replaces the earlier copy.
    polygons_.clear();
    circles_.clear();
    for (const b2Fixture* f : source.fixtures()) {
        const b2Shape* shape = f->GetShape();
        if (shape->GetType() == b2Shape::e_polygon)
            polygons_.push_back(*static_cast<const b2PolygonShape*>(shape));
        else if (shape->GetType() == b2Shape::e_circle)
            circles_.push_back(*static_cast<const b2CircleShape*>(shape));
    }
    SetFriction(source.friction());
    SetBounciness(source.bounciness());
    ShapeChanged();
}

// AddExact keeps each polygon's radius; AddPolygon would inset the outline again.
void ShapeCopyCollider2D::BuildShape(ShapeBuilder& builder) const {
    for (const b2PolygonShape& p : polygons_) builder.AddExact(p);
    for (const b2CircleShape& c : circles_) builder.AddExact(c);
}

}  // namespace engine
