/*
 * Maps points between the world, the screen and SDL pixels for an orthographic view. The mappings
 * share pixelRect, ViewCenter and orthographicSize_, worked out anew on each call, so a moved
 * camera or resized screen counts at once. Enabling and disabling add and remove the camera in
 * RenderWorld, whose list main() searches.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

Vec2 ScreenSize() {
    const Input& input = Engine::Get().input();
    return {float(input.screenWidth()), float(input.screenHeight())};
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Camera, "Camera")

Camera* Camera::main() {
    const auto& cameras = RenderWorld::cameras();
    for (Camera* c : cameras)
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float Camera::aspect() const {
    ScreenRect r = pixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1;
}

ScreenRect Camera::pixelRect() const {
    Vec2 screen = ScreenSize();
    return {viewport_.x * screen.x, viewport_.y * screen.y, viewport_.width * screen.x,
            viewport_.height * screen.y};
}

float Camera::depth() const {
    return std::fabs(gameObject()->position().z);
}

Vec2 Camera::TiltOffset() const {
    // The x and y of the turned forward vector are the sines of the tilt: at depth 10, a 30° tilt
    // shifts the view by 5 units.
    Vec3 forward = gameObject()->rotation() * Vec3{0, 0, 1};
    return forward.xy() * depth();
}

Vec2 Camera::ViewCenter() const {
    return gameObject()->position().xy() + TiltOffset();
}

// With size 5 and a rectangle 600 pixels high, a point 2.5 above the centre lands at (2.5 + 5) /
// 10 × 600 = 450 pixels above the bottom edge.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    ScreenRect r = pixelRect();
    Vec2 c = ViewCenter();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {r.x + (world.x - c.x + halfW) / (2 * halfW) * r.width,
            r.y + (world.y - c.y + halfH) / (2 * halfH) * r.height,
            world.z - gameObject()->position().z};
}

// The inverse of WorldToScreenPoint: 450 of 600 pixels gives 0.75 × 10 - 5 = 2.5 above the centre.
// It divides by the rectangle's sides, so neither may be zero.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    ScreenRect r = pixelRect();
    Vec2 c = ViewCenter();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {c.x - halfW + (screen.x - r.x) / r.width * 2 * halfW,
            c.y - halfH + (screen.y - r.y) / r.height * 2 * halfH,
            gameObject()->position().z + screen.z};
}

View Camera::BuildView() const {
    ScreenRect r = pixelRect();
    View v;
    v.center = ViewCenter();
    v.halfHeight = orthographicSize_;
    v.halfWidth = orthographicSize_ * aspect();
    v.pixelX = r.x;
    // SDL measures down from the top, so the rectangle's top edge is needed: on a 600 pixel
    // screen, y 0 with height 300 gives 300.
    v.pixelY = ScreenSize().y - (r.y + r.height);
    v.pixelWidth = r.width;
    v.pixelHeight = r.height;
    return v;
}

void Camera::OnEnable() {
    RenderWorld::Add(this);
}

void Camera::OnDisable() {
    RenderWorld::Remove(this);
}

void Camera::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("orthographicSize", orthographicSize_);
    // The mappings divide by this size, so zero or less is reported and replaced.
    if (orthographicSize_ <= 0) {
        r.Bad("orthographicSize", "a positive number");
        orthographicSize_ = 5;
    }
    r.Read("backgroundColor", backgroundColor_);
    std::vector<float> viewport;
    // A list of the wrong length is reported and leaves the viewport as it was.
    if (r.Read("viewport", viewport)) {
        if (viewport.size() == 4)
            viewport_ = {viewport[0], viewport[1], viewport[2], viewport[3]};
        else
            r.Bad("viewport", "[x, y, width, height]");
    }
}

}  // namespace engine
