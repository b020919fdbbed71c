#pragma once

#include "engine/core/Math.h"
#include "game/frame/PrefabsBuildingEffectName.h"
#include "game/frame/PrefabsSkillName.h"

namespace engine {
class GameObject;
}

// How skills hand out their pooled objects: placed, activated and parented under the pool
// manager's holders, so that the next map load or reset takes them back.
class SkillObjects {
public:
    // A skill object at `position`, keeping whatever rotation its copy had. Null without a
    // pool manager or a template.
    static engine::GameObject* Spawn(PrefabsSkillName name, engine::Vec3 position);
    static engine::GameObject* Spawn(PrefabsSkillName name, engine::Vec3 position,
                                     engine::Quat rotation);
    // A building effect at `position`, only while effects are on.
    static engine::GameObject* SpawnEffect(PrefabsBuildingEffectName name, engine::Vec3 position,
                                           engine::Quat rotation);
};
