#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "game/skills/DirectionArrows.h"
#include "game/skills/SkillManagerBase.h"

class RpgGun;

// The RPG skill: a drag places a launcher where it began and turns it towards the finger,
// three arrows on the interface show the aim, and the release arms it.
class RPGManager : public SkillManagerBase<RPGManager> {
public:
    const char* TypeName() const override { return "RPGManager"; }

    // How far from the drag's start the arrows reach, in screen pixels.
    static constexpr float kMaxArrowDistance = 260;
    // Where the three arrows sit between the drag's start and the arrow end.
    static constexpr float kArrowPoints[] = {0.3f, 0.65f, 1};

    void StartDragSkillProcess() override;
    void UpdateDragSkillOnMouseDrag() override;
    void ReleaseDragSkill() override;
    // Stops the aiming and hides the arrows.
    void Reset();
    void OnDisable() override;

    RpgGun* rpgControlling() const { return rpgControlling_.get(); }
    const std::vector<engine::Ref<engine::GameObject>>& directionImages() const {
        return arrows_.images();
    }
    engine::Vec2 startMousePos;
    engine::Vec2 currenMousePos;

protected:
    void InitInStart() override;

private:
    engine::Ref<RpgGun> rpgControlling_;
    DirectionArrows arrows_{kArrowPoints};
    engine::RoutineHandle drawPoints_;
};
