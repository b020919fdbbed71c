#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class Engine;

// Draws the world through SDL_Renderer: the main camera's view of every live renderer,
// sorted once, in one SDL_RenderGeometry call per run of texture and blend, then the
// overlays (the interface). One exists at a time.
class Renderer {
public:
    // A resizable window; the frame hook draws and presents every frame.
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width,
                                                    int height);
    // No display needed: SDL's offscreen video driver with its OpenGL renderer, else SDL's
    // software renderer on a surface. Draws only when asked (Capture, RenderFrame).
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // The software renderer on a surface, directly.
    static std::unique_ptr<Renderer> CreateSoftware(int width, int height);
    static Renderer* Current();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Unique for the process; textures remember which renderer holds their GPU copy.
    uint64_t id() const { return id_; }
    // Which SDL renderer runs, and on what ("opengl: llvmpipe ..." or "software").
    const std::string& description() const { return description_; }
    bool windowed() const { return window_ && !offscreen_; }
    int width() const;
    int height() const;

    // Draws and presents from the engine's render phase of every frame (and again whenever
    // a new engine is made). Offscreen renderers draw only on request unless this is set.
    void AttachTo(Engine& engine);
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    // Clears to the camera's background, draws the world, then the overlays.
    void RenderFrame();
    void Present();
    // Waits until everything submitted has been drawn, for timing.
    void Finish();
    // The current frame, rows from the top, RGBA32.
    bool ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height);
    // Draws a frame and writes it as a PNG.
    bool Capture(const std::string& path);

    // Called after the world is drawn, in the order added.
    void AddOverlay(std::function<void(Renderer&)> draw);
    // Off: frames show the world alone (pictures of a map without the interface over it).
    void SetOverlaysShown(bool shown) { overlaysShown_ = shown; }
    // Screen geometry in SDL pixels (origin top-left, y down), for overlays.
    void DrawGeometry(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, BlendMode blend);
    // The texture's GPU copy on this renderer, made or refreshed as needed.
    struct SDL_Texture* Upload(const Texture& texture);

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The last frame's geometry, sorted.
    const DrawList& drawList() const { return list_; }

private:
    Renderer();
    // The current frame in an SDL pixel format of 32 bits.
    bool ReadPixelsAs(uint32_t format, std::vector<uint32_t>& pixels, int& width, int& height);
    bool StartGl(int width, int height, uint32_t windowFlags, const char* title);
    bool StartSoftware(int width, int height);

    uint64_t id_;
    std::string description_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool offscreen_ = false;
    bool gl_ = false;
    bool drawEveryFrame_ = false;
    DrawList list_;
    std::vector<std::function<void(Renderer&)>> overlays_;
    bool overlaysShown_ = true;
    FrameHook drawHook_;
};

}  // namespace engine
