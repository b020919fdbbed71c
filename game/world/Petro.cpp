/*
 * Makes a petrol can explode when it breaks: sound, blast and fireball come first, then the
 * ordinary break of UncrackedBlock. The blast and fireball themselves are FuelBlast's helpers.
 */
#include "game/world/Petro.h"

#include "game/frame/TagAndLayerHolder.h"
#include "game/ui/AudioManager.h"
#include "game/world/FuelBlast.h"

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(Petro, "Petro")

void Petro::InitData() {
    UncrackedBlock::InitData();
    // kAllLayers means "not looked up yet"; the mask found is shared by later cans.
    if (canApplyForceLayer == engine::Layers::kAllLayers)
        canApplyForceLayer = TagAndLayerHolder::GetPetrolCanHitLayers();
}

// The damage handed in is ignored; the amount is worked out from the can's full health instead.
void Petro::IDamageByFire(float) {
    UncrackedBlock::IDamageByFire(FuelFireDamage(maxHealth));
}

void Petro::OnBrokenEvent() {
    PlayBlockSound(audioEnum::OilExplode);
    Vec2 pos = gameObject()->position().xy();
    IExplodePhysics(pos, damageRadius, force, blocksAffectedCount, dameToBlock);
    IExplodeEffect(pos, PrefabsExplodeEffectName::PetroDetructionEffect, {1, 1, 1});
    UncrackedBlock::OnBrokenEvent();
}

void Petro::IExplodePhysics(Vec2 pos, float _damageRadius, float _force, int _blocksAffectedCount,
                            Vec2 _dameToBlock) {
    FuelBlastPhysics(this, pos, _damageRadius, _force, _blocksAffectedCount, _dameToBlock,
                     canApplyForceLayer);
}

void Petro::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) {
    FuelBlastEffect(pos);
}
