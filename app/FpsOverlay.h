#pragma once

#include <string>

struct _TTF_Font;
struct SDL_Texture;

namespace engine {
class Renderer;
}

// Frame time and frame rate in the top-left corner of the window.
class FpsOverlay {
public:
    FpsOverlay();
    ~FpsOverlay();
    FpsOverlay(const FpsOverlay&) = delete;
    FpsOverlay& operator=(const FpsOverlay&) = delete;

    void RecordFrame(double seconds);
    void Draw(engine::Renderer& renderer);

private:
    _TTF_Font* font_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::string shown_;
    double sum_ = 0;
    int frames_ = 0;
    double lastMs_ = 0;
    double lastFps_ = 0;
};
