#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// An orthographic camera looking along +z from its object's position, drawing to the screen
// whose size the engine's input holds (the renderer keeps it current). Screen points are
// pixels with the origin at the bottom-left; z of a screen point is the distance in front of
// the camera. A tilt of the camera about x or y (a shake) moves the view by what the tilt
// shows at the camera's depth: depth × sin θ.
class Camera : public Component {
public:
    const char* TypeName() const override { return "Camera"; }

    // The enabled camera tagged "MainCamera", else the first one enabled; null if none.
    static Camera* main();

    // Half the view height, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height of the pixel rectangle.
    float aspect() const;
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // 0..1 of the screen, origin bottom-left.
    void SetViewport(ScreenRect normalized) { viewport_ = normalized; }
    // In screen pixels, origin bottom-left.
    ScreenRect pixelRect() const;

    // Distance from the camera to the z = 0 plane the world is laid out on.
    float depth() const;
    // How far the view centre is pushed by the camera's tilt.
    Vec2 TiltOffset() const;
    // The world point at the centre of the view.
    Vec2 ViewCenter() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The view in SDL pixels, for drawing.
    View BuildView() const;

    void OnEnable() override;
    void OnDisable() override;
    // Fields: "orthographicSize", "backgroundColor", "viewport" [x, y, w, h].
    void Read(const Json& fields, TemplateContext& ctx);

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    ScreenRect viewport_{0, 0, 1, 1};
};

}  // namespace engine
