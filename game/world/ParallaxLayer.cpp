#include "game/world/ParallaxLayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"

using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(ParallaxLayer, "ParallaxLayer")

namespace {

// A hair larger than the view, so no edge of the sky shows while the view shakes.
constexpr float kCoverMargin = 1.04f;

}  // namespace

void ParallaxLayer::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("follow", follow_);
    r.Read("drift", drift_);
    r.Read("wrap", wrap_);
    r.Read("coverView", coverView_);
}

void ParallaxLayer::Awake() {
    home_ = gameObject()->localPosition();
}

void ParallaxLayer::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const Vec2 view = camera->ViewCenter();
    if (coverView_) {
        CoverView(view, camera->orthographicSize(), camera->aspect());
        return;
    }
    Vec3 at{home_.x + view.x * follow_.x, home_.y + view.y * follow_.y, home_.z};
    if (drift_ != 0 && wrap_ > 0) {
        drifted_ = std::fmod(drifted_ + drift_ * engine::Time::deltaTime, wrap_);
        // Where the layer sits from the view's centre, kept within half the wrap either side.
        float fromView = std::remainder(at.x + drifted_ - view.x, wrap_);
        at.x = view.x + fromView;
    }
    gameObject()->SetPosition(at);
}

void ParallaxLayer::CoverView(Vec2 center, float halfHeight, float aspect) {
    auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* sprite = renderer ? renderer->sprite() : nullptr;
    if (!sprite || sprite->size().x <= 0 || sprite->size().y <= 0) return;
    const Vec2 size = sprite->size();
    gameObject()->SetLocalScale({2 * halfHeight * aspect * kCoverMargin / size.x,
                                 2 * halfHeight * kCoverMargin / size.y, 1});
    // The sprite's pivot is at its centre: the layer sits on the view's centre.
    gameObject()->SetPosition({center.x, center.y, home_.z});
}
