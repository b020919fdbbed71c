#pragma once

#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// A polyline of two or more points, in world space or in its object's space, with widths and
// colours blended from start to end along its length.
class LineRenderer : public Renderable {
public:
    const char* TypeName() const override { return "LineRenderer"; }

    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(n > 0 ? size_t(n) : 0); }
    Vec3 GetPosition(int i) const { return positions_[i]; }
    void SetPosition(int i, Vec3 p) { positions_[i] = p; }
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s) { sprite_ = s; }

    void Draw(DrawList& list) override;
    // Fields: "positions" [[x, y, z], ...], "useWorldSpace", "width" or "startWidth" and
    // "endWidth", "color" or "startColor" and "endColor", "sprite", "sortingLayer",
    // "sortingOrder".
    void Read(const Json& fields, TemplateContext& ctx);

private:
    std::vector<Vec3> positions_{{0, 0, 0}, {1, 0, 0}};
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    Color startColor_, endColor_;
    const Sprite* sprite_ = nullptr;
};

}  // namespace engine
