#include "app/SceneCommand.h"

#include "app/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

ScenarioRunner::Result OpenScene(const ScenarioCommand& c, ScenarioRunner& runner) {
    std::string name = c.argument.get<std::string>();
    if (!engine::Resources::Exists("Scenes/" + name))
        return {ScenarioRunner::Result::BadArgument, "no scene named '" + name + "'"};
    runner.engine().LoadScene(name);
    // The change happens at the end of this frame; the new scene starts in the next one.
    runner.RunFrames(2);
    if (runner.engine().activeSceneName() != name)
        return {ScenarioRunner::Result::Failed, "scene '" + name + "' did not load"};
    return {};
}

}  // namespace

void RegisterSceneCommand() { ScenarioRunner::RegisterCommand("scene", OpenScene); }
