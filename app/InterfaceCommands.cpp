/*
 * Lets a script work the interface by name instead of by screen position.
 * RegisterInterfaceCommands hands both handlers to ScenarioRunner, which calls the one whose name
 * stands on the script line. A handler runs the frames its action needs, so the next line finds
 * the result in place.
 */
#include "app/InterfaceCommands.h"

#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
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
    // Invoke reaches the button without any pointer, so the two checks above are what refuse a
    // hidden or disabled one.
    button->Invoke();
    runner.RunFrames(1);
    return {};
}

// A key pressed for one frame and released in the next, by its key name ("Space", "Escape").
ScenarioRunner::Result PressKey(const ScenarioCommand& c, ScenarioRunner& runner) {
    std::string name = c.argument.get<std::string>();
    SDL_Scancode key = engine::Input::KeyFromName(name);
    if (key == SDL_SCANCODE_UNKNOWN)
        return {ScenarioRunner::Result::BadArgument, "no key named '" + name + "'"};
    engine::Input& input = runner.engine().input();
    input.InjectKey(key, true);
    // The frame between down and up is the one in which the game sees the key held.
    runner.RunFrames(1);
    input.InjectKey(key, false);
    runner.RunFrames(1);
    return {};
}

}  // namespace

void RegisterInterfaceCommands() {
    ScenarioRunner::RegisterCommand("button", PressButton);
    ScenarioRunner::RegisterCommand("key", PressKey);
}
