#include "app/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/DumpSections.h"
#include "game/frame/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

std::map<std::string, ScenarioRunner::Handler>& ScenarioRunner::Handlers() {
    static std::map<std::string, Handler> handlers;
    return handlers;
}

void ScenarioRunner::RegisterCommand(const std::string& name, Handler handler) {
    Handlers()[name] = std::move(handler);
}

void ScenarioRunner::ClearCommands() { Handlers().clear(); }

bool WriteOutput(const std::string& path, const std::string& text) {
    // A full disk shows only when the buffered text is flushed, so success is judged after it.
    if (path == "-") {
        std::cout << text << std::endl;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    out.close();
    return !out.fail();
}

// Whatever runs a scenario can dump the state, so the runner is what lists the sections.
ScenarioRunner::ScenarioRunner(engine::Engine& engine) : engine_(engine) { AddDumpSections(); }

void ScenarioRunner::RunFrames(long frames) {
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i) {
        engine_.Frame(kFrameTime);
        StateDump::RecordFrameMs(engine_.lastUpdateMs());
    }
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
    // The scene wires itself up on its first frame (the menu, the skill tabs); a command run
    // before that would act on a half-built scene.
    if (engine::Time::frameCount == 0) RunFrames(1);
    for (const ScenarioCommand& c : commands) {
        Result r = RunOne(c);
        if (r.code == Result::Ok) continue;
        std::string what = r.code == Result::NotAvailable ? "not available yet" : r.message;
        if (r.code == Result::NotAvailable && !r.message.empty()) what += " (" + r.message + ")";
        std::fprintf(stderr, "borvale: script line %d: %s: %s\n", c.line, c.name.c_str(),
                     what.c_str());
        return 2;
    }
    return 0;
}

ScenarioRunner::Result ScenarioRunner::RunOne(const ScenarioCommand& c) {
    // The parser checks every argument; a command handed over by other code may still hold a
    // value of the wrong kind, which stops the run like any bad argument.
    try {
        Result r;
        if (c.name == "frames") {
            RunFrames(c.argument.get<long>());
        } else if (c.name == "wait") {
            RunFrames(std::lround(c.argument.get<double>() / kFrameTime));
        } else if (c.name == "pause") {
            engine_.SetPaused(c.argument.get<bool>());
        } else if (c.name == "dump") {
            std::string path = c.argument.get<std::string>();
            if (!WriteOutput(path, StateDump::Build().dump()))
                r = {Result::Failed, "cannot write '" + path + "'"};
        } else if (auto it = Handlers().find(c.name); it != Handlers().end()) {
            r = it->second(c, *this);
        } else {
            r = {Result::NotAvailable, ""};
        }
        return r;
    } catch (const nlohmann::json::exception& e) {
        return {Result::BadArgument, std::string("bad argument (") + e.what() + ")"};
    }
}
