/*
 * Makes a breaking fuel tank explode. The vehicle is damaged first through CarPart, then come the
 * sound, the blast physics and the effect, all at the tank's position.
 */
#include "game/people/GasTank.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/FieldReader.h"
#include "game/people/VehicleControl.h"
#include "game/ui/AudioManager.h"
#include "game/world/FuelBlast.h"

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(GasTank, "GasTank")

void GasTank::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    CarPart::Read(fields, ctx);
    r.ReadMask("canApplyForceLayer", canApplyForceLayer);
}

void GasTank::OnBrokenEvent() {
    CarPart::OnBrokenEvent();
    PlayBlockSound(audioEnum::OilExplode);
    Vec2 pos = gameObject()->position().xy();
    IExplodePhysics(pos, damageRadius, force, blocksAffectedCount, dameToBlock);
    IExplodeEffect(pos, PrefabsExplodeEffectName::PetroDetructionEffect, {1, 1, 1});
}

void GasTank::IDamageByFire(float _dame) {
    CarPart::IDamageByFire(_dame * kFireFactor);
}

// The arguments are ignored: position, radius, force and damage come from the tank itself, so
// passing other values changes nothing.
void GasTank::IExplodePhysics(Vec2, float, float, int, Vec2) {
    Vec2 pos = gameObject()->position().xy();
    FuelBlastPhysics(this, pos, damageRadius, force, blocksAffectedCount, dameToBlock,
                     canApplyForceLayer);
    // The blast finds the tank itself where its collider lies on one of the blast's layers.
    engine::Collider2D* own = cl2();
    // The mask holds one bit per layer: a tank on layer 9 is thrown only if bit 9, value 512, is
    // set and its collider is enabled.
    if (!own || !own->enabled() || (canApplyForceLayer & (1 << gameObject()->layer())) == 0)
        return;
    VehicleControl* vehicle = parentScript.get();
    Vec2 from = vehicle ? vehicle->gameObject()->position().xy() : pos;
    // The direction runs from the vehicle's position to the tank, so the tank flies outward from
    // its vehicle.
    ISetVelocity((pos - from).Normalized() * force);
}

// Only the position is used; the effect kind and scale passed in have no influence.
void GasTank::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName, engine::Vec3) {
    FuelBlastEffect(pos);
}
