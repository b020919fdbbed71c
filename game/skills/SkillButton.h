#pragma once

#include "engine/core/Behaviour.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/skills/SkillID.h"

// Marks a button in a skill panel with the skill it chooses.
class SkillButton : public engine::Behaviour {
public:
    const char* TypeName() const override { return "SkillButton"; }
    // "skillID": the skill's name, e.g. "rpg".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    SkillID skillID() const { return _skillID; }
    void SetSkillID(SkillID id) { _skillID = id; }

private:
    SkillID _skillID = SkillID::none;
};
