#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class ParticleSystem;
}

// The fire skill: a flame follows the dragging finger and sets alight every world object
// near it. Spreading and burning down are the fire rules' business.
class FireManager : public SkillManagerBase<FireManager> {
public:
    const char* TypeName() const override { return "FireManager"; }

    // Seconds between two ignition checks during a drag.
    static inline float overlapFireCountDown = 0.05f;
    static inline float burnRadius = 2;

    float remainFireCountDown = 0;
    int burnableLayer = 0;

    void StartDragSkillProcess() override;
    void UpdateDragSkillOnMouseDrag() override;
    void ReleaseDragSkill() override;
    void DrawFire();

    engine::ParticleSystem* fireEffect() const { return fireEffect_.get(); }

protected:
    void InitInAwake() override;

private:
    // The world point under the pointer, on the z = 0 plane.
    static engine::Vec3 PointerWorld();
    void MoveFlame(engine::Vec3 at);

    engine::Ref<engine::ParticleSystem> fireEffect_;
};
