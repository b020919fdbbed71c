/*
 * Records where a moving object has been and draws that path as a band. StepFrame ages, expires
 * and adds points; Draw turns them into strip points, newest first, and hands them to AddStrip.
 * Disabling the component empties the path, so enabling it elsewhere does not draw a band from the
 * old place.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/CurveFields.h"
#include "engine/render/SpriteUv.h"
#include "engine/render/Sprites.h"
#include "engine/render/Strip.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer, "TrailRenderer")

void TrailRenderer::OnEnable() {
    Renderable::OnEnable();
    RenderWorld::Add(static_cast<FrameStepped*>(this));
}

void TrailRenderer::OnDisable() {
    Renderable::OnDisable();
    RenderWorld::Remove(static_cast<FrameStepped*>(this));
    points_.clear();
}

void TrailRenderer::StepFrame(float dt) {
    // Ageing comes before adding, so a new point starts at age 0. It also goes on while emitting
    // is off, which lets the remaining trail run out.
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > time_) points_.pop_front();
    Vec3 here = gameObject()->position();
    if (emitting_ &&
        (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance_))
        points_.push_back({here, 0});
}

void TrailRenderer::Draw(DrawList& list) {
    // A time of zero or less must stop here, because the ages below are divided by it.
    if (points_.empty() || time_ <= 0) return;
    thread_local std::vector<StripPoint> strip;
    strip.clear();
    auto add = [&](Vec3 p, float age) {
        // With a time of 2 seconds, a point aged 0.5 samples the curves at 0.25.
        float t = Clamp01(age / time_);
        strip.push_back({p.xy(), width_.Evaluate(t) * widthMultiplier_, color_.Evaluate(t)});
    };
    // From the object back to the tail.
    add(gameObject()->position(), 0);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->age);
    SpriteUv uv = SpriteUv::Of(sprite_);
    // The item must be begun before AddStrip, which adds to the list's current item.
    list.BeginItem(KeyAt(gameObject()->position().z), sprite_ ? sprite_->texture() : nullptr,
                   BlendMode::Alpha, this);
    AddStrip(list, strip, uv.from, uv.to);
}

void TrailRenderer::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("time", time_);
    r.Read("width", width_);
    r.Read("widthMultiplier", widthMultiplier_);
    r.Read("color", color_);
    r.Read("minVertexDistance", minVertexDistance_);
    r.Read("emitting", emitting_);
    std::string path;
    r.Read("sprite", path);
    // Without a path the sprite stays as it was.
    if (!path.empty()) sprite_ = Sprites::Get(path);
    ReadSorting(r);
}

}  // namespace engine
