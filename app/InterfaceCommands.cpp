#include "app/InterfaceCommands.h"

#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace {

ScenarioRunner::Result PressButton(const ScenarioCommand& c, ScenarioRunner& runner) {
    std::string name = c.argument.get<std::string>();
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled())
        return {ScenarioRunner::Result::Failed, "no active button named '" + name + "'"};
    if (!button->IsInteractable())
        return {ScenarioRunner::Result::Failed, "button '" + name + "' is not interactable"};
    button->Invoke();
    runner.RunFrames(1);
    return {};
}

}  // namespace

void RegisterInterfaceCommands() { ScenarioRunner::RegisterCommand("button", PressButton); }
