#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
class Renderer;
}

// One run of the game: the engine with its scenes, sound and settings, and the first scene.
// Ends cleanly however the run ends: settings saved, sound closed, the renderer gone before
// the objects it draws.
class GameSession {
public:
    // The screen is the reference resolution unless given: the window's or the headless one.
    explicit GameSession(bool headless, int screenWidth = 1820, int screenHeight = 1080);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The named scene, or the play scene when `name` is empty and the play scene exists.
    bool LoadFirstScene(const std::string& name);
    // Plays built-in map `number` (1 for the first) as the map chooser would, once the scene
    // has run its first frame; false, with a message, outside the play scene.
    bool OpenBuiltInMap(int number);
    engine::Engine& engine() { return engine_; }
    // Offscreen, made on first use, for screenshots of headless runs; null if none can start.
    engine::Renderer* OffscreenRenderer();
    void SetRenderer(std::unique_ptr<engine::Renderer> renderer);
    engine::Renderer* renderer() { return renderer_.get(); }

private:
    engine::Engine engine_;
    int screenWidth_, screenHeight_;
    std::unique_ptr<engine::Renderer> renderer_;
};
