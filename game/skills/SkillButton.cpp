#include "game/skills/SkillButton.h"

#include <string>

ENGINE_REGISTER_COMPONENT(SkillButton, "SkillButton")

void SkillButton::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    auto it = fields.find("skillID");
    if (it == fields.end()) return;
    auto id = it->is_string() ? ParseEnum<SkillID>(it->get<std::string>()) : std::nullopt;
    if (id)
        _skillID = *id;
    else
        ctx.Report("skillID must name a skill, e.g. \"rpg\"");
}
