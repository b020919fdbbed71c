/*
 * Turns a skill's name into presses of the game's own buttons: the name becomes a SkillID, the tab
 * panels are searched for its button, then the tab button, if needed, and the skill button are
 * invoked, with a frame run after each. It also adds a section on the current choice to the state
 * dump.
 */
#include "app/SkillCommand.h"

#include <string>

#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/frame/StateDump.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillID.h"
#include "game/skills/SkillManager.h"
#include "game/skills/TagSkillManager.h"

namespace {

using Result = ScenarioRunner::Result;

std::string SkillNames() {
    std::string names;
    // Value 0 is left out, so the comma goes in from the second listed name on.
    for (size_t i = 1; i < EnumCount<SkillID>(); ++i) {
        if (i > 1) names += ", ";
        names += EnumName(static_cast<SkillID>(i));
    }
    return names;
}

// A null button means not found; otherwise tab is the panel's index, which also picks its tab
// button.
struct SkillButtonPlace {
    int tab = -1;
    engine::Button* button = nullptr;
};

SkillButtonPlace FindButton(const TagSkillManager& tags, SkillID id) {
    const auto& panels = tags.tagsSkill();
    for (size_t i = 0; i < panels.size(); ++i) {
        engine::GameObject* panel = panels[i].get();
        if (!panel) continue;
        for (size_t j = 0; j < panel->childCount(); ++j) {
            engine::GameObject* child = panel->GetChild(j);
            auto* skill = child->GetComponent<SkillButton>();
            auto* button = child->GetComponent<engine::Button>();
            // The child must carry both components; the first match in panel order wins.
            if (skill && button && skill->skillID() == id) return {static_cast<int>(i), button};
        }
    }
    return {};
}

Result PressSkill(const ScenarioCommand& c, ScenarioRunner& runner) {
    std::string name = c.argument.get<std::string>();
    auto id = ParseEnum<SkillID>(name);
    if (!id || *id == SkillID::none)
        return {Result::BadArgument, "unknown skill '" + name + "'; skills are " + SkillNames()};
    TagSkillManager* tags = TagSkillManager::instance();
    if (!tags) return {Result::NotAvailable, "no skill tabs"};
    SkillButtonPlace place = FindButton(*tags, *id);
    if (!place.button) return {Result::NotAvailable, "no button for skill '" + name + "'"};
    // Skipped when the tab is already open, so no extra frame runs then.
    if (tags->currenTagSelect != place.tab) {
        auto& tabs = tags->buttonChangerTag();
        if (static_cast<size_t>(place.tab) >= tabs.size() || !tabs[place.tab])
            return {Result::Failed, "skill '" + name + "' has no tab button"};
        tabs[place.tab]->Invoke();
        runner.RunFrames(1);
    }
    place.button->Invoke();
    runner.RunFrames(1);
    return {};
}

nlohmann::ordered_json SkillSection() {
    // The tab is -1 while there is no TagSkillManager; the name does not depend on it.
    TagSkillManager* tags = TagSkillManager::instance();
    return {{"name", std::string(EnumName(SkillManager::skillID.value()))},
            {"tab", tags ? tags->currenTagSelect : -1}};
}

}  // namespace

void RegisterSkillCommand() {
    ScenarioRunner::RegisterCommand("skill", PressSkill);
    StateDump::AddSection("skill", SkillSection);
}
