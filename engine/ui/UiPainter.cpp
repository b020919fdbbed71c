/*
 * Turns interface quads and text runs into textured triangles for the renderer. The overlay
 * callback set up by AttachTo fetches a fresh draw list and hands it to Draw, which works out
 * corners, colours and texture coordinates per command. Add gathers the quads, and Flush submits
 * them when the texture or clip changes and once more at the end. Stale text textures are dropped
 * only after that last Flush, because a pending batch holds a plain texture pointer.
 */
#include "engine/ui/UiPainter.h"

#include <SDL_ttf.h>

#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Straight RGBA32 pixels of a surface, rows from the top.
std::unique_ptr<Texture> ToTexture(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    std::vector<uint32_t> pixels(size_t(rgba->w) * size_t(rgba->h));
    // Row by row, because a surface's pitch may exceed its pixel bytes: 5 pixels take 20 bytes
    // even where rows start 32 bytes apart.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * size_t(rgba->w)],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    auto texture = std::make_unique<Texture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

void UiPainter::AttachTo(Renderer& renderer) {
    static std::set<uint64_t> attached;
    // UiSystem::ProcessFrame calls this every frame, so a known renderer id must return before a
    // second overlay is added.
    if (!attached.insert(renderer.id()).second) return;
    auto painter = std::make_shared<UiPainter>();
    renderer.AddOverlay([painter](Renderer& r) {
        if (UiSystem* ui = UiSystem::Current()) {
            painter->list_.Clear();
            ui->BuildDrawList(painter->list_);
            painter->Draw(r, painter->list_);
        }
    });
}

// Defined here, where Texture is complete: destroying the cached unique_ptrs needs the full type.
UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

const Texture* UiPainter::TextTexture(const UiTextRun& run) {
    // Colour is not part of the key: text is rasterised white and coloured through the vertices in
    // Draw.
    TextKey key{run.text, run.pixelSize, run.bold};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        CachedText entry;
        if (TTF_Font* font = Fonts::Get(run.pixelSize, run.bold))
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255})) {
                entry.texture = ToTexture(s);
                SDL_FreeSurface(s);
            }
        // A failed rasterisation is stored too, with a null texture, so it is not retried while
        // the run keeps being drawn.
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void UiPainter::Add(const Texture* texture, const std::optional<UiRect>& clip,
                    const SDL_Vertex (&quad)[4]) {
    // A batch has one texture and one clip; Draw flushes before adding a quad that differs.
    if (!vertices_.empty() && (texture != batchTexture_ || clip != batchClip_)) return;
    batchTexture_ = texture;
    batchClip_ = clip;
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void UiPainter::Flush(Renderer& renderer) {
    if (vertices_.empty()) return;
    SDL_Renderer* sdl = renderer.sdl();
    if (batchClip_) {
        // Screen rectangles are y-up; SDL's clip is y-down.
        const UiRect& c = *batchClip_;
        // On a 600 pixel high screen, a clip with y 100 and height 50 has its top at 150, so SDL's
        // y is 450.
        SDL_Rect rect{int(std::floor(c.x)), int(std::floor(screenHeight_ - c.max().y)),
                      int(std::ceil(c.width)), int(std::ceil(c.height))};
        SDL_RenderSetClipRect(sdl, &rect);
    }
    renderer.DrawGeometry(batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                          int(indices_.size()), BlendMode::Alpha);
    if (batchClip_) SDL_RenderSetClipRect(sdl, nullptr);
    vertices_.clear();
    indices_.clear();
}

void UiPainter::Draw(Renderer& renderer, const UiDrawList& list) {
    ++frame_;
    screenHeight_ = renderer.height();
    float h = static_cast<float>(screenHeight_);
    auto vertex = [h](Vec2 p, SDL_Color color, float u, float v) {
        return SDL_Vertex{{p.x, h - p.y}, color, {u, v}};
    };
    for (const auto& command : list.commands) {
        const Texture* texture = nullptr;
        SDL_Vertex quad[4];
        std::optional<UiRect> clip;
        if (const auto* q = std::get_if<UiQuad>(&command)) {
            SDL_Color color = ToSdlColor(q->color);
            // Sprite-relative coordinates (y up) to the atlas page (y down).
            float u0 = q->uvMin.x, u1 = q->uvMax.x, v0 = 1 - q->uvMin.y, v1 = 1 - q->uvMax.y;
            if (const Sprite* s = q->sprite ? q->sprite->source : nullptr) {
                texture = s->texture();
                float tw = float(texture->width()), th = float(texture->height());
                const PixelRect& r = s->rect();
                // For a sprite at y 32, 64 high, on a 256 high page, v 1 (the bottom) becomes
                // 96/256 = 0.375 and v 0 becomes 32/256 = 0.125.
                u0 = (r.x + u0 * r.w) / tw;
                u1 = (r.x + u1 * r.w) / tw;
                v0 = (r.y + v0 * r.h) / th;
                v1 = (r.y + v1 * r.h) / th;
            }
            quad[0] = vertex(q->corners[0], color, u0, v0);
            quad[1] = vertex(q->corners[1], color, u1, v0);
            quad[2] = vertex(q->corners[2], color, u1, v1);
            quad[3] = vertex(q->corners[3], color, u0, v1);
            clip = q->clip;
        } else {
            const auto& run = std::get<UiTextRun>(command);
            texture = TextTexture(run);
            if (!texture) continue;
            SDL_Color color = ToSdlColor(run.color);
            Vec2 tl = run.topLeft;
            float w = float(texture->width()), th = float(texture->height());
            quad[0] = vertex({tl.x, tl.y - th}, color, 0, 1);
            quad[1] = vertex({tl.x + w, tl.y - th}, color, 1, 1);
            quad[2] = vertex({tl.x + w, tl.y}, color, 1, 0);
            quad[3] = vertex(tl, color, 0, 0);
            clip = run.clip;
        }
        // Only neighbouring commands are merged, which keeps back-to-front order: a label between
        // two quads of the same sprite makes three batches.
        if (!vertices_.empty() && (texture != batchTexture_ || clip != batchClip_)) Flush(renderer);
        Add(texture, clip, quad);
    }
    Flush(renderer);
    // An entry last used in frame 10 survives frame 130 and goes in frame 131. batchTexture_ may
    // still hold its address, but is not read while vertices_ is empty.
    std::erase_if(texts_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > kTextKeepFrames;
    });
}

}  // namespace engine
