/*
 * Carries out the "explode" scenario command by reading its argument, filling in defaults and
 * setting off a BombBase on a fresh object. RegisterExplodeCommand hands the handler to the
 * scenario runner under that name. Problems come back as a Result, and the bomb object is not
 * created until the whole argument has been read.
 */
#include "app/ExplodeCommand.h"

#include <string>

#include "app/MapSpot.h"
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

// The line's numbers, checked when the script was read, or the rocket's.
Result Explode(const ScenarioCommand& c, ScenarioRunner&) {
    if (!PoolManager::instance()) return {Result::NotAvailable, "no play scene"};
    const json& arg = c.argument;
    engine::Vec2 at;
    // A place that map_spot does not recognise is read as an x, y pair. The argument is const, so
    // "at" must already be present; indexing cannot add it.
    if (std::string why; map_spot::IsSpot(arg["at"])) {
        if (!map_spot::Find(arg["at"], &at, &why)) return {Result::BadArgument, why};
    } else {
        at = {arg["at"][0].get<float>(), arg["at"][1].get<float>()};
    }
    // An absent key gives the default: {"at": [3, 4], "force": 100} keeps radius 1.2, count 4 and
    // scale 1.5.
    float radius = arg.value("radius", kRadius), force = arg.value("force", kForce);
    float scale = arg.value("scale", kScale);
    int count = arg.value("count", kCount);
    engine::Vec2 damage = kDamage;
    if (arg.contains("damage"))
        damage = {arg["damage"][0].get<float>(), arg["damage"][1].get<float>()};
    auto effect = PrefabsExplodeEffectName::randomExplode;
    if (arg.contains("effect")) {
        // A value that is not a string becomes nullopt, so it gets the same message as an unknown
        // name and get does not throw.
        auto parsed = arg["effect"].is_string()
                          ? ParseEnum<PrefabsExplodeEffectName>(arg["effect"].get<std::string>())
                          : std::nullopt;
        if (!parsed) return {Result::Failed, "effect wants an explosion effect's name"};
        effect = *parsed;
    }

    // A bomb of no pool: like any explosive it is gone once it has gone off.
    engine::GameObject* holder = engine::GameObject::Create("scenarioBomb");
    holder->SetPosition({at, 0});
    holder->AddComponent<BombBase>()->Explode(at, radius, force, count, damage, effect,
                                              engine::Vec3::One() * scale);
    return {};
}

}  // namespace

void RegisterExplodeCommand() {
    ScenarioRunner::RegisterCommand("explode", Explode);
}
