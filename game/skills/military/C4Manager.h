#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Button;
}
class C4Bomb;

// The C4 skill: each tap on a building sticks a charge to it; the first charge of a batch
// shows the detonate button over the skill's own button, and pressing it sets off every
// placed charge in the order they were placed. While the chain runs, taps place nothing.
class C4Manager : public SkillManagerBase<C4Manager> {
public:
    const char* TypeName() const override { return "C4Manager"; }

    static constexpr const char* kFirstUseKey = "C4ActiveFirstTime";
    // How far around the tap a charge finds something to stick to.
    static constexpr float kMountRadius = 0.6f;
    static constexpr float kChainStartDelay = 0.1f;
    static constexpr float kChainSpacing = 0.2f;

    int layerCanMountBomb = 0;
    bool inExplodeChain = false;
    std::vector<engine::Ref<C4Bomb>> bombActiving;
    bool setFirstBomb = true;

    void ActiveSkill() override;
    void ReleaseSkill() override;
    void OnDisable() override;
    void SetTimeBomb(engine::Vec2 pos);
    void TriggerAll();

    engine::Button* C4SkillButton() const { return c4SkillButton_.get(); }
    engine::Button* TriggerC4Button() const { return triggerC4Button_.get(); }

protected:
    void InitInAwake() override;
    void InitInStart() override;

private:
    // Runs on the game manager, so that switching the skill off does not stop it.
    static engine::Routine ActiveAll(engine::Ref<C4Manager> manager);
    void ShowTriggerButton(bool show);

    engine::Ref<engine::Button> c4SkillButton_;
    engine::Ref<engine::Button> triggerC4Button_;
};
