#pragma once

#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// A polyline through world points that keeps one width in screen pixels at every zoom, as a
// path drawn with a finger should. Points are collected with AddPoint and shown by Redraw, so
// a caller can gather several before the line changes on screen. The texture repeats along
// the line: one copy every `textureScale` × width × its own aspect, so dashes keep their shape.
class ScreenWidthLine : public Renderable {
public:
    const char* TypeName() const override { return "ScreenWidthLine"; }

    float widthPixels() const { return widthPixels_; }
    void SetWidthPixels(float w) { widthPixels_ = w; }
    const Color& color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const Sprite* texture() const { return texture_; }
    void SetTexture(const Sprite* s) { texture_ = s; }
    float textureScale() const { return textureScale_; }
    void SetTextureScale(float s) { textureScale_ = s; }

    void AddPoint(Vec3 world) { points_.push_back(world); }
    // The points collected, shown or not.
    const std::vector<Vec3>& points() const { return points_; }
    // The points on screen since the last Redraw.
    const std::vector<Vec3>& shownPoints() const { return shown_; }
    // Shows the points collected so far.
    void Redraw() { shown_ = points_; }
    // Forgets the collected points; with `redraw` the line also leaves the screen, without it
    // the old line stays until the next Redraw.
    void Clear(bool redraw);

    void Draw(DrawList& list) override;
    // Fields: "widthPixels", "color", "sprite", "textureScale", "sortingLayer", "sortingOrder".
    void Read(const Json& fields, TemplateContext& ctx);

private:
    // World units of one texture copy along the line, or 0 to stretch it once.
    float TileLength(float width) const;

    std::vector<Vec3> points_;
    std::vector<Vec3> shown_;
    float widthPixels_ = 20;
    Color color_;
    const Sprite* texture_ = nullptr;
    float textureScale_ = 1;
};

}  // namespace engine
