#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// The root of an interface tree.
//
// A screen canvas covers the screen: its object sits at the screen centre and is scaled so that
// the reference resolution fits, matching width or height by `match` (0 width, 1 height; the
// default 1 makes the canvas 1080 units high and 1080·w/h wide). Its elements are then laid out
// in reference pixels while their world positions read in screen pixels.
//
// A world canvas keeps the size and placement its template gives; it is drawn where the world
// camera shows it (labels on objects) and takes no presses.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    static constexpr Vec2 kReferenceResolution{1820, 1080};

    const char* TypeName() const override { return "Canvas"; }
    void Read(const Json& fields, TemplateContext& ctx);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) {
        renderMode_ = mode;
        MarkLayoutDirty();
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        MarkLayoutDirty();
    }
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) {
        referenceResolution_ = r;
        MarkLayoutDirty();
    }
    float match() const { return match_; }
    void SetMatch(float m) {
        match_ = Clamp01(m);
        MarkLayoutDirty();
    }

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // The canvas rectangle's size in canvas units.
    Vec2 size() const;
    RectTransform& rectTransform() const;
    // A canvas under another canvas is part of that one's tree.
    bool isRootCanvas() const;

    // Offsets (offsetMin, offsetMax) that make an element stretched over the whole canvas
    // cover exactly the screen's safe area.
    struct Offsets {
        Vec2 min, max;
    };
    Offsets SafeAreaOffsets() const;

    // Fits a screen canvas to the screen; called by the interface before each layout pass.
    void FitScreen(int screenWidth, int screenHeight);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Vec2 referenceResolution_ = kReferenceResolution;
    float match_ = 1;
    float scaleFactor_ = 1;
};

}  // namespace engine
