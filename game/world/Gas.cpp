/*
 * Turns a gas bottle's fire ticks and its break into an explosion. A fire tick swaps the incoming
 * damage for a share of the bottle's full health. When the bottle breaks, OnBrokenEvent plays the
 * sound, hits the neighbours, shows the fireball and only then hands over to UncrackedBlock for
 * the ordinary break. The blast itself is done by the shared fuel functions, with this bottle
 * passed along so that it is left out.
 */
#include "game/world/Gas.h"

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/FieldReader.h"
#include "game/ui/AudioManager.h"
#include "game/world/FuelBlast.h"

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(Gas, "Gas")

namespace {
// Scales the base debris velocity up before normalising it, so that small ones keep a
// direction.
constexpr float kPartDirectionScale = 50000;
}  // namespace

void Gas::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BlockBase::Read(fields, ctx);
    r.ReadMask("canApplyForceLayer", canApplyForceLayer);
}

void Gas::IDamageByFire(float) {
    UncrackedBlock::IDamageByFire(FuelFireDamage(maxHealth));
}

void Gas::OnBrokenEvent() {
    PlayBlockSound(audioEnum::OilExplode);
    Vec2 pos = gameObject()->position().xy();
    IExplodePhysics(pos, damageRadius, force, blocksAffectedCount, dameToBlock);
    IExplodeEffect(pos, PrefabsExplodeEffectName::PetroDetructionEffect, {1, 1, 1});
    UncrackedBlock::OnBrokenEvent();
}

Vec2 Gas::GetRandomSpeedForBreakPart() {
    Vec2 direction =
        (UncrackedBlock::GetRandomSpeedForBreakPart() * kPartDirectionScale).Normalized();
    // A base velocity of (0.3, 0.4) gives the direction (0.6, 0.8), and a draw of 15 makes it (9,
    // 12).
    return direction * engine::Random::Range(kMinPartSpeed, kMaxPartSpeed);
}

void Gas::IExplodePhysics(Vec2 pos, float _damageRadius, float _force, int _blocksAffectedCount,
                          Vec2 _dameToBlock) {
    FuelBlastPhysics(this, pos, _damageRadius, _force, _blocksAffectedCount, _dameToBlock,
                     canApplyForceLayer);
}

void Gas::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) {
    FuelBlastEffect(pos);
}
