#pragma once

#include <SDL2/SDL_render.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

class Renderer;
class Texture;

// Draws the interface over the world: the running engine's interface, as a renderer overlay.
// Quads are batched into one geometry call per run of texture and clip; each label line is
// rasterised once per string, size and weight and kept while it keeps being drawn.
class UiPainter {
public:
    // Makes the interface an overlay of `renderer`; once per renderer.
    static void AttachTo(Renderer& renderer);

    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Draw(Renderer& renderer, const UiDrawList& list);
    size_t cachedTextCount() const { return texts_.size(); }

    // Label textures unused for this many frames are dropped.
    static constexpr int kTextKeepFrames = 120;

private:
    using TextKey = std::tuple<std::string, int, bool>;
    struct CachedText {
        std::unique_ptr<Texture> texture;
        long lastUsed = 0;
    };

    const Texture* TextTexture(const UiTextRun& run);
    void Add(const Texture* texture, const std::optional<UiRect>& clip,
             const SDL_Vertex (&quad)[4]);
    void Flush(Renderer& renderer);

    std::map<TextKey, CachedText> texts_;
    long frame_ = 0;
    int screenHeight_ = 0;
    const Texture* batchTexture_ = nullptr;
    std::optional<UiRect> batchClip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    UiDrawList list_;
};

}  // namespace engine
