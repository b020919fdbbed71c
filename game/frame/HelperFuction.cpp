#include "game/frame/HelperFuction.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

engine::GameObject* HelperFuction::FindFirstChildWithName(engine::GameObject* t,
                                                          std::string_view name) {
    return t ? t->FindInChildren(name) : nullptr;
}

// Needs the interface layer's pointer-over-control test; nothing is over a control until then.
bool HelperFuction::isClickOverUI() {
    return false;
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
engine::Button* HelperFuction::CloneButton(engine::Button*, engine::GameObject*) {
    return nullptr;
}

bool HelperFuction::TrueOrFasle() {
    return engine::Random::Range(0, 2) == 0;
}
