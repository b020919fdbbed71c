/*
 * Registers SkillButton as a component and fills its skill from the "skillID" field.
 */
#include "game/skills/SkillButton.h"

#include <string>

#include "engine/resources/FieldReader.h"
#include "game/frame/EnumField.h"

ENGINE_REGISTER_COMPONENT(SkillButton, "SkillButton")

void SkillButton::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    engine::FieldReader(fields, ctx).Read("skillID", _skillID);
}
