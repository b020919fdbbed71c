#pragma once

#include "engine/core/PerRun.h"
#include "game/frame/BaseSingleton.h"
#include "game/skills/SkillID.h"

class SkillManagerBehaviour;

// The skill switch: exactly one skill is chosen at a time, and choosing one switches the
// previous skill's manager off before the new one's goes on. The managers are this object's
// children in the scene; a skill whose manager is not there is chosen but does nothing.
class SkillManager : public BaseSingleton<SkillManager> {
public:
    const char* TypeName() const override { return "SkillManager"; }

    // The chosen skill; `none` when nothing is chosen.
    static inline engine::PerRun<SkillID> skillID{SkillID::none};

    // A skill button was pressed; pressing the chosen skill again chooses none.
    static void ActiveSkill(SkillID _skillID);
    static void ActiveSkillSelecting();
    static void DisableCurrenSkill();
    static void ResetSkillID() { skillID = SkillID::none; }

    // The class name of the manager a skill switches on; empty for skills that have none.
    static std::string_view ManagerName(SkillID id);
    // That manager, when the scene holds it.
    static SkillManagerBehaviour* ManagerOf(SkillID id);
};
