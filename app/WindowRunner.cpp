/*
 * Opens the game window and drives the engine until a stop signal, a quit event or the engine
 * itself ends the loop. Start-up goes in order: video, session, renderer, first scene, optional
 * map; a failure returns 1 for video or window and 2 for scene or map. Each pass of the loop
 * drains SDL's events into the engine's input, runs one frame with the time since the last pass
 * and sleeps off what is left of the display's frame.
 */
#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <tuple>

#include "app/FpsOverlay.h"
#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenAddress.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kReferenceWidth = 1820;
constexpr int kReferenceHeight = 1080;
// A stall (a dragged window, a breakpoint) must not turn into a jump of game time.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;

std::atomic<bool> gStopRequested{false};

// Only sets the flag, as little else is allowed in a signal handler; the loop sees it once the
// current frame is done.
void OnStopSignal(int) {
    gStopRequested = true;
}

// The reference resolution scaled down to fit 90 % of the desktop, never up.
void FitToScreen(int* width, int* height) {
    *width = kReferenceWidth;
    *height = kReferenceHeight;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    // The tighter side decides: a 1366 x 768 desktop gives 0.675 and 0.64, so the window becomes
    // 1164 x 691.
    double scale = std::min({1.0, 0.9 * mode.w / kReferenceWidth, 0.9 * mode.h / kReferenceHeight});
    *width = static_cast<int>(kReferenceWidth * scale);
    *height = static_cast<int>(kReferenceHeight * scale);
}

// Without vsync (a virtual display) the loop would spin; hold it to the display's rate.
double DisplayFrameSeconds(SDL_Window* window) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window);
    // SDL reports a rate of 0 when it is unknown, which must not reach the division.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return kFallbackFrameSeconds;
}

void ToggleFullscreen(SDL_Window* window) {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

int RunWindow(const Options& options) {
    // SDL would otherwise turn these into quit events only while some of its parts are up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "borvale: cannot start video: %s\n", SDL_GetError());
        return 1;
    }
    int width = 0, height = 0;
    if (options.size)
        std::tie(width, height) = *options.size;
    else
        FitToScreen(&width, &height);

    GameSession session(false);
    auto renderer = engine::Renderer::CreateWindowed("Borvale", width, height);
    if (!renderer) {
        std::fprintf(stderr, "borvale: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    // Taken before the move below empties renderer.
    SDL_Window* window = renderer->window();
    session.SetRenderer(std::move(renderer));
    engine::AllowOpeningAddresses(true);
    if (!session.LoadFirstScene(options.scene)) return 2;
    if (options.map && !session.OpenBuiltInMap(*options.map)) return 2;

    FpsOverlay* fps = nullptr;
    std::unique_ptr<FpsOverlay> fpsOwner;
    if (options.showFps) {
        fpsOwner = std::make_unique<FpsOverlay>();
        fps = fpsOwner.get();
        // The lambda keeps a bare pointer; fpsOwner holds the overlay until the function returns,
        // after the last frame.
        session.renderer()->AddOverlay([fps](engine::Renderer& r) { fps->Draw(r); });
    }

    engine::Engine& engine = session.engine();
    const double frameSeconds = DisplayFrameSeconds(window);
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!gStopRequested && !engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) gStopRequested = true;
            // Key repeats are ignored, or holding F11 would flip the mode again and again.
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                ToggleFullscreen(window);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                engine.SetPaused(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED)
                engine.SetPaused(false);
            engine.input().HandleSdlEvent(e);
        }
        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // The overlay gets the real time, the engine the capped one: a stall of 2.5 s counts as
        // 0.1 s of game time.
        if (fps) fps->RecordFrame(dt);
        engine.Frame(static_cast<float>(std::min(dt, kMaxFrameSeconds)));

        double spent = std::chrono::duration<double>(Clock::now() - now).count();
        // At 60 Hz a frame that took 4 ms leaves 12.67 ms; the cast cuts this to 12, so no more
        // than the rest is asked for.
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }
    return 0;
}
