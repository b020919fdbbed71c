#include "app/ExplodeCommand.h"

#include <cmath>
#include <string>

#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "game/frame/EnumNames.h"
#include "game/frame/PoolManager.h"
#include "game/skills/BombBase.h"

namespace {

using nlohmann::json;
using Result = ScenarioRunner::Result;

// The RPG rocket's blast.
constexpr float kRadius = 1.2f;
constexpr float kForce = 70;
constexpr int kCount = 4;
constexpr engine::Vec2 kDamage{48, 65};
constexpr float kScale = 1.5f;

bool Finite(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Reads `key` into `out` when present; false for a value of the wrong kind.
bool ReadNumber(const json& arg, const char* key, float& out) {
    if (!arg.contains(key)) return true;
    if (!Finite(arg[key])) return false;
    out = arg[key].get<float>();
    return true;
}

Result Explode(const ScenarioCommand& c, ScenarioRunner&) {
    if (!PoolManager::instance()) return {Result::NotAvailable, "no play scene"};
    const json& arg = c.argument;
    engine::Vec2 at{arg["at"][0].get<float>(), arg["at"][1].get<float>()};
    float radius = kRadius, force = kForce, count = kCount, scale = kScale;
    engine::Vec2 damage = kDamage;
    if (!ReadNumber(arg, "radius", radius) || radius < 0)
        return {Result::Failed, "radius wants a number >= 0"};
    if (!ReadNumber(arg, "force", force)) return {Result::Failed, "force wants a number"};
    if (!ReadNumber(arg, "count", count) || count < 0 || count != std::floor(count) ||
        count > 10000)
        return {Result::Failed, "count wants a whole number from 0 to 10000"};
    if (!ReadNumber(arg, "scale", scale) || scale <= 0)
        return {Result::Failed, "scale wants a number > 0"};
    if (arg.contains("damage")) {
        const json& d = arg["damage"];
        if (!d.is_array() || d.size() != 2 || !Finite(d[0]) || !Finite(d[1]) ||
            d[0].get<float>() > d[1].get<float>())
            return {Result::Failed, "damage wants [min, max]"};
        damage = {d[0].get<float>(), d[1].get<float>()};
    }
    auto effect = PrefabsExplodeEffectName::randomExplode;
    if (arg.contains("effect")) {
        auto parsed = arg["effect"].is_string()
                          ? ParseEnum<PrefabsExplodeEffectName>(arg["effect"].get<std::string>())
                          : std::nullopt;
        if (!parsed) return {Result::Failed, "effect wants an explosion effect's name"};
        effect = *parsed;
    }

    // A bomb of no pool: like any explosive it is gone once it has gone off.
    engine::GameObject* holder = engine::GameObject::Create("scenarioBomb");
    holder->SetPosition({at, 0});
    holder->AddComponent<BombBase>()->Explode(at, radius, force, static_cast<int>(count), damage,
                                              effect, engine::Vec3::One() * scale);
    return {};
}

}  // namespace

void RegisterExplodeCommand() {
    ScenarioRunner::RegisterCommand("explode", Explode);
}
