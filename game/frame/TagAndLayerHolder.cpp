/*
 * Turns the layer names into the bit masks that queries filter by. Most getters forward to one of
 * two shared lists, with or without debris, so changing a list changes every weapon and effect
 * behind it. The getters that need another set spell out their own.
 */
#include "game/frame/TagAndLayerHolder.h"

#include "engine/core/Layers.h"

using engine::Layers;
using Holder = TagAndLayerHolder;

namespace {

// Everything a blast, a strike or a flame can hurt: blocks, vehicles, furniture and people,
// caged or not.
int DamageableLayers() {
    // Caged people sit on a layer of their own, so naming only the human layer would miss them.
    return Layers::GetMask({Holder::building1LayerMask, Holder::building2LayerMask,
                            Holder::vehicleLayerMask, Holder::humanLayerMask,
                            Holder::decorateLayerMask, Holder::humanInCage});
}

// The same plus debris, for the force fields that fling loose pieces too.
int DamageableAndDebrisLayers() {
    // This list is written out separately: a layer added to the one above has to be added here
    // too.
    return Layers::GetMask({Holder::building1LayerMask, Holder::building2LayerMask,
                            Holder::shards1LayerMask, Holder::shards2LayerMask,
                            Holder::vehicleLayerMask, Holder::humanLayerMask,
                            Holder::decorateLayerMask, Holder::humanInCage});
}

}  // namespace

int TagAndLayerHolder::GetBuildingBlockLayer() {
    return Layers::GetMask({building1LayerMask, building2LayerMask});
}

int TagAndLayerHolder::GetBombCanApplyForceLayers() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetPointEffector2DBlackHoleLayers() {
    return DamageableAndDebrisLayers();
}

int TagAndLayerHolder::GetPullableGravityWeaponLayers() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetSmashableGravityWeaponLayers() {
    // Unlike the pullable mask, this one takes in both shards layers.
    return DamageableAndDebrisLayers();
}

int TagAndLayerHolder::GetC4CanSetLayers() {
    // Leaves out people, caged or not, as well as debris.
    return Layers::GetMask(
        {building1LayerMask, building2LayerMask, vehicleLayerMask, decorateLayerMask});
}

int TagAndLayerHolder::GetThunderCanHitLayers() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetFireCanHitLayers() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetPetrolCanHitLayers() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetBulletHitLayer() {
    return DamageableLayers();
}

int TagAndLayerHolder::GetToiletLaserHitLayer() {
    // The damageable layers plus the ground, which the shared lists do not contain.
    return Layers::GetMask({building1LayerMask, building2LayerMask, vehicleLayerMask,
                            humanLayerMask, decorateLayerMask, humanInCage, groundLayerMask});
}

int TagAndLayerHolder::GetObjectBaseSpearFireLayers() {
    return DamageableLayers();
}
