#include "game/frame/HelperFuction.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

engine::GameObject* HelperFuction::FindFirstChildWithName(engine::GameObject* t,
                                                          std::string_view name) {
    return t ? t->FindInChildren(name) : nullptr;
}

// The mouse counts as the one touch, so desktop and device share the rule: exactly one touch
// down, and it is over a control.
bool HelperFuction::isClickOverUI() {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return false;
    engine::Input& input = engine::Engine::Get().input();
    if (input.TouchCount() != 1) return false;
    return ui->IsPointerOverUI(input.GetTouch(0).fingerId);
}

namespace {

struct Line {
    float k, b;  // y = k·x + b
};

Line LineThrough(Vec2 a, Vec2 b) {
    float k = (a.y - b.y) / (a.x - b.x);
    return {k, a.y - a.x * k};
}

float DirectionAngle(Vec3 direction) {
    return std::atan2(direction.y, direction.x) * engine::kRad2Deg;
}

}  // namespace

Vec2 HelperFuction::GetSpawnPosBaseYPos(Vec2 pointA, Vec2 pointB, float yC) {
    Line line = LineThrough(pointA, pointB);
    return {(yC - line.b) / line.k, yC};
}

Vec2 HelperFuction::GetSpawnPosBaseXPos(Vec2 pointA, Vec2 pointB, float xC) {
    Line line = LineThrough(pointA, pointB);
    return {xC, line.k * xC + line.b};
}

Quat HelperFuction::GetQuaternionFromDirection(Vec3 direction) {
    return Quat::AngleAxis(DirectionAngle(direction), {0, 0, 1});
}

Quat HelperFuction::DirectionToQuaternion(Vec3 direction) {
    return Quat::Euler(0, 0, DirectionAngle(direction));
}

bool HelperFuction::CheckIsPlayScene(std::string_view screneName) {
    return engine::Engine::Get().activeSceneName() != screneName;
}

// Copying a live control needs the interface layer; there is nothing to copy until then.
// The copy's click bindings are not copied: the caller binds its own.
engine::Button* HelperFuction::CloneButton(engine::Button* _realButton, engine::GameObject* _parent) {
    if (!_realButton) return nullptr;
    engine::GameObject* source = _realButton->gameObject();
    engine::GameObject* copy = engine::Instantiate(source, _parent);
    if (!copy) return nullptr;
    auto* from = source->GetComponent<engine::RectTransform>();
    auto* to = copy->GetComponent<engine::RectTransform>();
    if (from && to) {
        to->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, from->size().x);
        to->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, from->size().y);
    }
    copy->SetPosition(source->position());
    return copy->GetComponent<engine::Button>();
}

bool HelperFuction::TrueOrFasle() {
    return engine::Random::Range(0, 2) == 0;
}
