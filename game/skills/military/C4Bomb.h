#pragma once

#include "engine/core/Object.h"
#include "game/frame/PrefabsExplodeEffectName.h"
#include "game/skills/BombBase.h"

namespace engine {
class SpriteRenderer;
}

// A charge stuck on a block: it rides on the block, pulses its signal ring, and goes off when
// the chain reaches it.
class C4Bomb : public BombBase {
public:
    const char* TypeName() const override { return "C4Bomb"; }

    static inline float damageRadius = 2.5f;
    static inline float forceInBlock = 50;
    static inline int blocksAffectedCount = 4;
    static inline engine::Vec2 dameToBlock{40, 70};
    static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::randomExplode;
    static inline float effectScale = 2;
    // The ring's pulse: it waits, then fades out as it grows.
    static constexpr float kRingDelay = 0.5f;
    static constexpr float kRingOpacity = 0.7f;
    static constexpr float kRingFadeSeconds = 1.29f;
    static constexpr float kRingGrowSeconds = 1.35f;
    static constexpr float kRingScale = 1.65f;

    void InitComponents() override;
    void OnActive() override;
    void AnimationSignalSprite();
    void onDisableEvent() override;
    void Trigger();
    void disableThis() override;

    engine::SpriteRenderer* signalSprite() const { return signalSprite_.get(); }

private:
    engine::Ref<engine::SpriteRenderer> signalSprite_;
};
