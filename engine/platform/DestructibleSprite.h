#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class ChainCollider2D;
class Sprite;
class SpriteRenderer;
class Texture;

enum class StampMode { Cut };

// How a stamp changes a destructible sprite.
struct StampBrush {
    // Its alpha, stretched over the stamp's size, is the stamp's shape; null stamps an ellipse.
    const Sprite* shape = nullptr;
    StampMode mode = StampMode::Cut;
    // Blended over what is left within `rimWidth` world units of the cut, so that a hole
    // shows its edge.
    Color rimColor{0, 0, 0, 0};
    float rimWidth = 0;
};

// A sprite whose pixels stamps cut away and whose colliders follow what is left. It draws an
// editable copy of its object's SpriteRenderer sprite, and keeps a solid mask of it divided into
// chunks; each chunk carries a ChainCollider2D traced from its part of the mask, on the body of
// the object or of its nearest ancestor with one. A stamp retraces only the chunks whose
// pixels it cut, once per stamp, and the body is never replaced, so joints to it survive.
class DestructibleSprite : public Component {
public:
    DestructibleSprite();
    ~DestructibleSprite() override;
    const char* TypeName() const override { return "DestructibleSprite"; }
    // Fields: "pixelsPerUnit" (default: the sprite's), "chunkSize" (pixels, 64), "tolerance"
    // (how far, in pixels, a collider may stray from the pixels' outline, 0.75), "friction"
    // (0.6), "bounciness" (0).
    void Read(const Json& fields, TemplateContext& ctx);

    // Cuts the brush, `size` across, centred at `center` and turned by `angleDeg`, out of every
    // active destructible sprite on a layer of `layerMask`. Returns how many were changed.
    static int Stamp(Vec2 center, Vec2 size, float angleDeg, const StampBrush& brush,
                     int layerMask);
    // The same on this sprite alone.
    bool StampHere(Vec2 center, Vec2 size, float angleDeg, const StampBrush& brush);
    // Restores the undamaged pixels and colliders, on the same body.
    void Rebuild();

    // Whether its object's renderer had a sprite to copy when this woke up, and still lives.
    bool ready() const { return texture_ && renderer_; }
    // The editable copy being drawn.
    const Sprite* sprite() const { return sprite_.get(); }
    // Whether the point lies on a pixel that is still there.
    bool IsSolidAt(Vec2 worldPoint) const;
    int chunkCount() const { return int(chunks_.size()); }
    // Chunk outlines traced since creation; shows the work each change caused.
    int chunkRebuilds() const { return chunkRebuilds_; }
    std::vector<ChainCollider2D*> colliders() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PixelBox {
        int x0, y0, x1, y1;  // inclusive, rows from the bottom
        bool empty() const { return x1 < x0 || y1 < y0; }
    };

    void TakeSprite();
    void MakeChunks();
    Mat34 PixelToWorld() const;
    PixelBox PixelsUnder(Vec2 worldMin, Vec2 worldMax) const;
    // Retraces the chunks that overlap `changed`, then wakes what rests on them.
    void RetraceChunks(const PixelBox& changed);
    void TraceChunk(int index);
    void WakeBodiesOver(const PixelBox& box) const;
    size_t TextureIndex(int x, int y) const { return size_t(height_ - 1 - y) * width_ + x; }

    Ref<SpriteRenderer> renderer_;
    const Sprite* source_ = nullptr;
    std::unique_ptr<Texture> texture_;
    std::unique_ptr<Sprite> sprite_;
    std::vector<uint32_t> original_;              // texture order, rows from the top
    std::vector<uint8_t> originalSolid_, solid_;  // rows from the bottom
    std::vector<uint8_t> rim_;  // rim strength already blended in, rows from the bottom
    int width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<Ref<ChainCollider2D>> chunks_;  // row by row from the bottom
    std::vector<uint8_t> damaged_;              // retraced since the last Rebuild
    int chunkRebuilds_ = 0;
    bool changed_ = false;  // since the last Rebuild

    float pixelsPerUnit_ = 0;
    int chunkSize_ = 64;
    float tolerance_ = 0.75f;
    float friction_ = 0.6f;
    float bounciness_ = 0;
};

}  // namespace engine
