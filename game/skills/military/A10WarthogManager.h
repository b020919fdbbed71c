#pragma once

#include "engine/routine/Routine.h"
#include "game/skills/DirectionArrows.h"
#include "game/skills/SkillManagerBase.h"

// The attack-jet skill: the player draws a strafing run, three arrows show the line, and the
// release sends one more jet along it.
class A10WarthogManager : public SkillManagerBase<A10WarthogManager> {
public:
    const char* TypeName() const override { return "A10WarthogManager"; }

    // Shorter drags, in screen pixels, send no jet.
    static constexpr float kMinDragPixels = 50;
    static constexpr float kMaxArrowDistance = 260;
    // The arrows at the start, the middle and the end of the drawn line.
    static constexpr float kArrowPoints[] = {0, 0.5f, 1};
    // Written the first time the skill is chosen.
    static constexpr const char* kFirstTimeKey = "A10WarthogActiveFirstTime";

    engine::Vec2 startMousePos;
    engine::Vec2 currenMousePos;

    void ActiveSkill() override;
    void StartDragSkillProcess() override;
    void ReleaseDragSkill() override;
    void CallAttack();
    void Reset();
    void OnDisable() override;

protected:
    void InitInStart() override;

private:
    DirectionArrows arrows_{kArrowPoints};
    engine::RoutineHandle drawPoints_;
};
