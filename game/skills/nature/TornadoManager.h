#pragma once

#include "game/skills/SkillManagerBase.h"

namespace engine {
class ParticleSystem;
}

// The tornado skill: a tap calls a tornado in from beyond the left of the view along the
// ground to the tapped x, where it sways back and forth, dies down and leaves. One at a time.
class TornadoManager : public SkillManagerBase<TornadoManager> {
public:
    const char* TypeName() const override { return "TornadoManager"; }

    static inline float moveSpeed = 15;
    // How far beyond the left edge of the view it enters.
    static constexpr float kEntryBeyondEdge = 16;
    static constexpr float kSwayDelay = 0.2f;
    static constexpr float kSwayWidth = 26;
    static constexpr int kSwayLoops = 4;
    // Share of moveSpeed while swaying and leaving.
    static constexpr float kSwaySpeedShare = 0.7f;

    engine::GameObject* currentTornado() const { return currentTornado_.get(); }
    engine::ParticleSystem* TornadoEffect1() const { return tornadoEffect1_.get(); }
    engine::ParticleSystem* TornadoEffect2() const { return tornadoEffect2_.get(); }

    void ReleaseSkill() override;
    void CallATornado();
    void OnDestroy() override;

private:
    static void Sway(engine::GameObject* tornado);
    static void Leave(engine::GameObject* tornado);

    engine::Ref<engine::GameObject> currentTornado_;
    engine::Ref<engine::ParticleSystem> tornadoEffect1_;
    engine::Ref<engine::ParticleSystem> tornadoEffect2_;
};
