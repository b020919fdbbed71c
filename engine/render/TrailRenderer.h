#pragma once

#include <deque>

#include "engine/render/Curves.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// A band left behind a moving object: a point is dropped whenever the object has moved
// `minVertexDistance`, and each point fades out after `time` seconds. Width and colour follow
// curves over the point's age, 0 at the object and 1 at the tail.
class TrailRenderer : public Renderable, public FrameStepped {
public:
    const char* TypeName() const override { return "TrailRenderer"; }

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool v) { emitting_ = v; }
    // Forgets every point, as after a teleport.
    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }
    Curve& widthCurve() { return width_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Gradient& colorGradient() { return color_; }

    void Draw(DrawList& list) override;
    void StepFrame(float dt) override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields: "time", "width" (number or [[t, w], ...]), "widthMultiplier", "color"
    // (gradient), "minVertexDistance", "emitting", "sprite", "sortingLayer", "sortingOrder".
    void Read(const Json& fields, TemplateContext& ctx);

private:
    struct Point {
        Vec3 position;
        float age;
    };
    std::deque<Point> points_;  // oldest first
    float time_ = 1;
    Curve width_{{{0, 0.2f}}};
    float widthMultiplier_ = 1;
    Gradient color_;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    const Sprite* sprite_ = nullptr;
};

}  // namespace engine
