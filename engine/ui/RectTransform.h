#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The placement of an interface element inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle; the element's own size is the span
// between its anchors plus `sizeDelta`; `anchoredPosition` places its pivot relative to the
// point the anchors name. These values are kept, and the object's local position follows
// them whenever the parent's rectangle changes. A direct write to the object's position (a
// tween, a reparent that keeps the world position) is taken back into `anchoredPosition`.
// Local scale and z rotation are the object's own transform values.
//
// Under a screen canvas the world position of an element is in screen pixels, origin
// bottom-left, y up.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The element's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    const char* TypeName() const override { return "RectTransform"; }
    bool PlacesInterface() const override { return true; }
    void Read(const Json& fields, TemplateContext& ctx);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Distances of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Resizes along one axis keeping the anchors (sizeDelta follows).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The element's rectangle in its own local space, the pivot at the origin.
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    // World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec3, 4> WorldCorners() const;
    // Axis-aligned bounds of the world corners (screen pixels under a screen canvas).
    UiRect WorldRect() const;
    // A world (screen) point in local space, relative to the pivot; rotation and scale undone.
    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const { return rect().Contains(WorldToLocal(world)); }

    RectTransform* parentRect() const;
    // Reapplies the placement after a change of the parent's rectangle (Sync), then the
    // children's too (SyncTree).
    void Sync();
    void SyncTree();

    void Awake() override;

private:
    friend class Canvas;
    Vec2 AnchorReference() const;
    void TakeExternalMove() const;
    void ApplyPosition();
    void SyncChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    // The local position this component last wrote; any other value was written by someone else.
    mutable Vec2 writtenLocal_{};
    mutable bool placed_ = false;
};

}  // namespace engine
