#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputFrameReader.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInputFrame.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;

// The interface of the running engine: the screen it lays canvases out for, the event
// dispatch that turns pointers into presses, clicks, drags and scrolls, and the draw list.
//
// Made on first use and kept as long as that engine. Each frame, in the engine's interface
// phase (after input, before the frame's scripts), it lays out every canvas and dispatches the
// frame's pointer events; the topmost raycast target under a pointer takes its press. It is
// drawn over the world by the current renderer (see UiPainter).
class UiSystem {
public:
    static UiSystem& Get();
    // Null when no interface has been made for the running engine.
    static UiSystem* Current();

    static constexpr float kDragThreshold = 10;  // screen pixels

    // The screen is the engine input's (window size, or the headless size); setting it here
    // sets it there.
    void SetScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;
    // The part of the screen free of notches, in screen pixels: the whole screen unless set.
    UiRect safeArea() const;
    void SetSafeArea(std::optional<UiRect> area) { safeArea_ = area; }

    // Where pointer events come from: the engine's input unless replaced.
    using InputSource = std::function<UiInputFrame()>;
    void SetInputSource(InputSource source) { inputSource_ = std::move(source); }
    // Asked to start (true) or stop (false) text entry when a field gains or loses focus;
    // the engine's input by default.
    void SetTextInputSwitch(std::function<void(bool)> fn) { textInputSwitch_ = std::move(fn); }
    // Maps world points to screen pixels for world canvases: the main camera's view unless
    // set; with neither they are not drawn.
    void SetWorldToScreen(std::function<Vec2(Vec3)> fn) { worldToScreen_ = std::move(fn); }

    // Fits the screen canvases and places every element; runs before events and drawing, and
    // does nothing when neither the screen, the object tree nor any element has changed since
    // (see MarkLayoutDirty).
    void Layout();
    // One frame of events; the engine's interface phase calls it.
    void ProcessFrame();
    // Everything visible, back to front: canvases by sorting order, then hierarchy order.
    void BuildDrawList(UiDrawList& list);

    // The topmost raycast target of the screen canvases at a screen point, or null.
    Graphic* Raycast(Vec2 screenPoint);
    // As of this frame's events: whether the primary pointer (a hovering mouse included) or
    // the given touch is over a raycast target.
    bool IsPointerOverUI() const { return primaryOverUi_; }
    bool IsPointerOverUI(int pointerId) const;

    InputField* focused() const;
    // Whether `field` has the focus, also while it is being hidden.
    bool HoldsFocus(const InputField* field) const;
    void SetFocus(InputField* field);

    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    struct Press {
        Ref<Component> pressed;  // the pointer handler that took the press
        Ref<Component> dragger;  // the drag handler above the hit, if any
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    using GraphicVisitor = std::function<void(Graphic&, const std::optional<UiRect>& clip)>;

    void SortCanvases();
    void LayoutNode(GameObject& object);
    void BeginDrag(Press& press, const PointerEventData& e);
    void VisitGraphics(GameObject& object, std::optional<UiRect> clip, const GraphicVisitor& fn);
    void PointerDown(const UiPointer& p);
    void PointerHeld(const UiPointer& p);
    void PointerUp(const UiPointer& p);
    void DispatchText(const UiInputFrame& frame);
    void DispatchWheel(const UiInputFrame& frame);

    // Also tells whether this system belongs to the live engine.
    FrameHook frameHook_;
    std::optional<UiRect> safeArea_;
    InputSource inputSource_;
    InputFrameReader inputReader_;
    std::function<void(bool)> textInputSwitch_;
    std::function<Vec2(Vec3)> worldToScreen_;
    std::vector<Canvas*> canvases_;
    // What the last layout pass was made for.
    uint64_t laidOutStructure_ = 0;
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    UiRect laidOutSafeArea_;
    std::map<int, Press> presses_;
    std::map<int, bool> overUi_;
    bool primaryOverUi_ = false;
    Ref<Component> focused_;
};

}  // namespace engine
