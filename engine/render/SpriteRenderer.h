#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// World-space box.
struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite at its object's transform. Sliced keeps the border's corners at their size
// and stretches the rest over the drawn size; tiled repeats the centre instead. Any 3D
// rotation of the transform shows by orthographic projection, so a spin about y squashes x.
class SpriteRenderer : public Renderable {
public:
    const char* TypeName() const override { return "SpriteRenderer"; }

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // Drawn size in local units: the sprite's own size in simple mode.
    Vec2 size() const;
    void SetSize(Vec2 size) { size_ = size; }

    // The drawn quad's box in world space; empty at the object's position without a sprite.
    Bounds bounds() const;
    // Local (pivot-relative) to world, with the flips applied.
    Mat34 SpriteToWorld() const;

    void Draw(DrawList& list) override;
    // Fields: "sprite" (path), "color", "flipX", "flipY", "drawMode" (simple, sliced, tiled),
    // "size" [w, h], "sortingLayer", "sortingOrder".
    void Read(const Json& fields, TemplateContext& ctx);

private:
    const Sprite* sprite_ = nullptr;
    Color color_;
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace engine
