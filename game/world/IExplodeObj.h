#pragma once

#include "engine/core/Math.h"
#include "game/frame/PrefabsExplodeEffectName.h"

// Something that blows up: the blast's physics and its effect are separate steps.
class IExplodeObj {
public:
    virtual ~IExplodeObj() = default;
    // Damages (by a value drawn from the dameToBlock range) and throws at most
    // blocksAffectedCount objects within damageRadius of pos.
    virtual void IExplodePhysics(engine::Vec2 pos, float damageRadius, float force,
                                 int blocksAffectedCount, engine::Vec2 dameToBlock) = 0;
    virtual void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName,
                                engine::Vec3 _effectScale) = 0;
};
