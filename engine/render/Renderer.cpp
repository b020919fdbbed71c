/*
 * Starts SDL on a window, a hidden window or a plain surface, and draws frames with it. In a frame
 * the main camera's view opens the draw list, RenderWorld fills it, and each resulting run goes
 * through DrawGeometry, which gets its texture from Upload; overlays come last. A successful start
 * claims gCurrent and the destructor gives it up, so one renderer must be destroyed before the
 * next can start.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

Renderer* gCurrent = nullptr;
// Ids are not reused, so a texture uploaded by a destroyed renderer can't match a new one, even
// one at the same address.
uint64_t gNextId = 1;

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    // SDL_CreateRenderer takes -1 as "the first driver that fits the flags", so a missing driver
    // still leads to an attempt.
    return -1;
}

using GetStringFn = const unsigned char* (*)(unsigned);
using FinishFn = void (*)();
constexpr unsigned kGlRenderer = 0x1F01, kGlVersion = 0x1F02;

}  // namespace

Renderer::Renderer() : id_(gNextId++) {}

Renderer* Renderer::Current() {
    return gCurrent;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width,
                                                   int height) {
    // The constructor is private, out of reach of make_unique. If the start fails, the pointer
    // destroys the object and the caller gets null.
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->StartGl(width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, title.c_str()))
        return nullptr;
    r->drawEveryFrame_ = true;
    if (Engine* e = Engine::Current()) r->AttachTo(*e);
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    // Must be set before StartGl, which picks the video driver, the render driver and vsync by it.
    r->offscreen_ = true;
    if (!r->StartGl(width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN, "offscreen")) {
        Log::Warning("renderer: no OpenGL offscreen (" + std::string(SDL_GetError()) +
                     "); using the software renderer");
        if (!r->StartSoftware(width, height)) return nullptr;
    }
    if (Engine* e = Engine::Current()) r->AttachTo(*e);
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateSoftware(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->offscreen_ = true;
    if (!r->StartSoftware(width, height)) return nullptr;
    if (Engine* e = Engine::Current()) r->AttachTo(*e);
    return r;
}

bool Renderer::StartGl(int width, int height, uint32_t windowFlags, const char* title) {
    if (gCurrent) {
        Log::Error("renderer: one renderer at a time");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The offscreen driver needs no display; the hint is dropped again so that it never
        // leaks into a later windowed start.
        if (offscreen_) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (failed) return false;
        // Video and the GL driver stay loaded for the process: loading Mesa again for every
        // renderer is slow, and unloading it strands what it allocated for its lifetime.
        SDL_GL_LoadLibrary(nullptr);
    }
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               windowFlags);
    if (!window_) return false;
    // Batching is off by default when a driver is named; our runs rely on it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    int gl = DriverIndex("opengl");
    // Only a windowed renderer waits for the display; offscreen frames run as fast as they can be
    // drawn.
    uint32_t flags = SDL_RENDERER_ACCELERATED | (offscreen_ ? 0 : SDL_RENDERER_PRESENTVSYNC);
    renderer_ = SDL_CreateRenderer(window_, offscreen_ ? gl : -1, flags);
    // A window falls back to SDL's software renderer on the same window. Offscreen returns false
    // instead, and CreateOffscreen then tries a surface.
    if (!renderer_ && !offscreen_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        // Cleared as well as destroyed, because StartSoftware may go on with this same object and
        // the destructor must not free the window twice.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    description_ = info.name;
    gl_ = SDL_strcmp(info.name, "opengl") == 0;
    if (gl_) {
        auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
        // glGetString returns null when no context is current, so the result is tested before it
        // is made into a string.
        if (getString && getString(kGlRenderer))
            description_ += std::string(": ") +
                            reinterpret_cast<const char*>(getString(kGlRenderer)) + ", " +
                            reinterpret_cast<const char*>(getString(kGlVersion));
    }
    // Applies to SDL's own fills and lines. Textured geometry blends by its texture's mode, which
    // DrawGeometry sets.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    gCurrent = this;
    return true;
}

bool Renderer::StartSoftware(int width, int height) {
    if (gCurrent && gCurrent != this) {
        Log::Error("renderer: one renderer at a time");
        return false;
    }
    // RGBA32 names the byte order in memory, whatever the machine's endianness, so ReadPixels
    // needs no swap.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("renderer: software renderer failed: ") + SDL_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    description_ = "software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    gCurrent = this;
    return true;
}

Renderer::~Renderer() {
    // The renderer goes before the window or surface it draws on. SDL destroys its textures along
    // with it, which is why Upload can simply overwrite an old pointer.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (gCurrent == this) gCurrent = nullptr;
}

int Renderer::width() const {
    int w = 0, h = 0;
    // Measured in pixels, which on a high-DPI display can be more than the window size asked for.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::AttachTo(Engine& engine) {
    // The flag is tested in each frame, so SetDrawEveryFrame takes effect without hooking again.
    drawHook_ = engine.AddFrameHook(FramePhase::Render, [this] {
        if (!drawEveryFrame_) return;
        RenderFrame();
        Present();
    });
}

SDL_Texture* Renderer::Upload(const Texture& t) {
    // The GPU pointer means something only to the renderer whose id is stored beside it.
    if (t.gpu_ && t.gpuOwner_ == id_) {
        if (t.gpuStale_)
            SDL_UpdateTexture(t.gpu_, nullptr, t.pixels_.data(), t.storedWidth_ * 4);
        t.gpuStale_ = false;
        t.DropPixels();
        return t.gpu_;
    }
    // Any older pointer belonged to a renderer that is gone, and went with it.
    t.gpu_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                               t.storedWidth_, t.storedHeight_);
    t.gpuOwner_ = id_;
    t.gpuStale_ = false;
    // Returns before the pixels are dropped, and with a null pointer stored, so the next draw
    // tries again.
    if (!t.gpu_) {
        Log::Error(std::string("renderer: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // Has to come before DropPixels. The last argument is the length of a row in bytes: 256 pixels
    // make 1024.
    SDL_UpdateTexture(t.gpu_, nullptr, t.pixels().data(), t.storedWidth_ * 4);
    SDL_SetTextureScaleMode(t.gpu_, SDL_ScaleModeLinear);
    t.DropPixels();
    return t.gpu_;
}

void Renderer::DrawGeometry(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, BlendMode blend) {
    // Untextured geometry uses the white texture, so the vertex colours come out unchanged.
    SDL_Texture* gpu = Upload(texture ? *texture : Texture::White());
    if (!gpu) return;
    // SDL keeps the blend mode on the texture, so it is set for each call: two runs may share a
    // texture and blend differently.
    SDL_SetTextureBlendMode(gpu,
                            blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, gpu, vertices, vertexCount, indices, indexCount);
}

void Renderer::RenderFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Told in each frame, so a resized window reaches the input code with the next one drawn.
    if (Engine* engine = Engine::Current()) engine->input().SetScreenSize(w, h);
    // Without a camera the frame is cleared to black and the world is skipped, but overlays still
    // draw.
    Camera* camera = Camera::main();
    SDL_Color bg = ToSdlColor(camera ? camera->backgroundColor() : Color::Black());
    // Alpha is fixed at 255, so a translucent background colour still clears to an opaque frame.
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    if (camera) {
        list_.Begin(camera->BuildView());
        RenderWorld::Collect(list_);
        list_.Finish();
        const auto& vertices = list_.vertices();
        const auto& indices = list_.indices();
        // A run's indices count from its own first vertex: with firstVertex 100, index 0 means
        // vertex 100 of the list.
        for (const DrawList::Run& run : list_.runs())
            DrawGeometry(run.texture, &vertices[run.firstVertex], run.vertexCount,
                         &indices[run.firstIndex], run.indexCount, run.blend);
    }
    if (overlaysShown_)
        for (auto& overlay : overlays_) overlay(*this);
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::Finish() {
    // SDL may still hold batched commands, and glFinish waits only for those that GL has been
    // given.
    SDL_RenderFlush(renderer_);
    if (gl_)
        if (auto finish = reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish"))) finish();
}

bool Renderer::ReadPixels(std::vector<uint32_t>& rgba, int& width, int& height) {
    return ReadPixelsAs(SDL_PIXELFORMAT_RGBA32, rgba, width, height);
}

bool Renderer::ReadPixelsAs(uint32_t format, std::vector<uint32_t>& pixels, int& width,
                            int& height) {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    pixels.resize(size_t(width) * height);
    // A band at a time: SDL and the driver each copy what is read through a buffer of their
    // own, which for a whole frame would double its size in memory twice over.
    constexpr int kBandRows = 64;
    // A height of 150 is read in bands of 64, 64 and 22 rows. If one fails, the rows already read
    // stay in `pixels`.
    for (int y = 0; y < height; y += kBandRows) {
        SDL_Rect band{0, y, width, std::min(kBandRows, height - y)};
        if (SDL_RenderReadPixels(renderer_, &band, format, &pixels[size_t(y) * width],
                                 width * 4) != 0) {
            Log::Error(std::string("renderer: cannot read the frame: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}

bool Renderer::Capture(const std::string& path) {
    // Not presented, because the back buffer's contents are undefined after a present.
    RenderFrame();
    // Read in the order the frame is kept in (SDL's OpenGL renderer reads it as ARGB8888),
    // which spares SDL a conversion pass; the PNG writer puts the bytes in order as it goes.
    uint32_t frameFormat = surface_ ? surface_->format->format
                           : gl_    ? uint32_t(SDL_PIXELFORMAT_ARGB8888)
                                    : SDL_GetWindowPixelFormat(window_);
    // On a little-endian machine ARGB8888 lies in memory as B, G, R, A, so it equals BGRA32. For
    // other formats SDL converts to RGBA32.
    bool bgra = frameFormat == SDL_PIXELFORMAT_BGRA32;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixelsAs(bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32, pixels, w, h))
        return false;
    std::string error;
    bool ok = WritePng(path, pixels.data(), w, h, &error,
                       bgra ? PixelOrder::Bgra : PixelOrder::Rgba);
    if (!ok) Log::Error("renderer: cannot write " + path + ": " + error);
    return ok;
}

void Renderer::AddOverlay(std::function<void(Renderer&)> draw) {
    // Nothing here removes an overlay, so what `draw` captures must stay valid for as long as
    // frames are drawn.
    overlays_.push_back(std::move(draw));
}

}  // namespace engine
