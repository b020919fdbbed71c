#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

namespace engine {
class Engine;
}

// Runs scenario commands on the live game, each after the previous one finished, at a fixed
// frame time of 1/60 s.
class ScenarioRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    struct Result {
        // BadArgument: the line names something that does not exist, a script error like a
        // malformed line.
        enum Code { Ok, NotAvailable, Failed, BadArgument } code = Ok;
        std::string message;
    };
    using Handler = std::function<Result(const ScenarioCommand&, ScenarioRunner&)>;

    explicit ScenarioRunner(engine::Engine& engine);

    // Commands whose subsystem exists register here; others answer "not available yet".
    static void RegisterCommand(const std::string& name, Handler handler);
    static void ClearCommands();

    // Runs the scene's first frame first when it has not run one yet, so that every command
    // works on line 1. Exit code: 0 all ran, 2 a line could not do what it says: a command
    // failed, is unknown or malformed, names something that does not exist or is not
    // available yet. The problem is printed as one line naming the script line.
    int Run(const std::vector<ScenarioCommand>& commands);
    void RunFrames(long frames);
    engine::Engine& engine() { return engine_; }

private:
    static std::map<std::string, Handler>& Handlers();
    Result RunOne(const ScenarioCommand& c);
    engine::Engine& engine_;
};

// Writes `text` to `path`, or to stdout when path is "-"; false when the file cannot be written.
bool WriteOutput(const std::string& path, const std::string& text);
