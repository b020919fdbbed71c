/*
 * Measures frame times and draws their average as a small text box. RecordFrame collects times and
 * refreshes the numbers when a window is full, and Draw turns them into a cached texture through
 * SDL_ttf. Without a font the numbers are still kept but nothing is drawn.
 */
#include "app/FpsOverlay.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr int kFontSize = 18;
// Averages over half a second so the numbers can be read.
constexpr double kWindowSeconds = 0.5;
}  // namespace

FpsOverlay::FpsOverlay() {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    font_ = TTF_OpenFont(kFont, kFontSize);
    if (!font_) engine::Log::Warning(std::string("fps overlay: no font: ") + TTF_GetError());
}

FpsOverlay::~FpsOverlay() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (font_) TTF_CloseFont(font_);
}

void FpsOverlay::RecordFrame(double seconds) {
    sum_ += seconds;
    ++frames_;
    if (sum_ < kWindowSeconds) return;
    // Four frames of 0.125 s fill the window: 0.5 * 1000 / 4 gives 125 ms and 4 / 0.5 gives 8 fps.
    lastMs_ = sum_ * 1000.0 / frames_;
    lastFps_ = frames_ / sum_;
    sum_ = 0;
    frames_ = 0;
}

void FpsOverlay::Draw(engine::Renderer& renderer) {
    if (!font_) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ms  %.0f fps", lastMs_, lastFps_);
    // Rendering text is costly, so the texture is rebuilt only when the text changes or an earlier
    // attempt left none.
    if (text != shown_ || !texture_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text, SDL_Color{255, 255, 255, 255});
        if (!surface) return;
        texture_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface);
        SDL_FreeSurface(surface);
        shown_ = text;
    }
    if (!texture_) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    // Leaves 6 pixels at the sides and 4 above and below the text, which is drawn at 14, 12.
    SDL_Rect back{8, 8, w + 12, h + 8};
    SDL_SetRenderDrawBlendMode(renderer.sdl(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer.sdl(), 0, 0, 0, 150);
    SDL_RenderFillRect(renderer.sdl(), &back);
    SDL_Rect dst{14, 12, w, h};
    SDL_RenderCopy(renderer.sdl(), texture_, nullptr, &dst);
}
