/*
 * Runs the interface of the current engine: layout, pointer and text events, and the draw list.
 * Get makes the system and hooks ProcessFrame into the engine's frame; that attaches the painter,
 * lays out, reads input and dispatches it, and the painter later asks BuildDrawList for the
 * visible graphics. Layout also sorts canvases_, and both Raycast and BuildDrawList rely on that
 * order. Presses are kept per pointer id from PointerDown until PointerUp or until the pointer
 * disappears. Handlers are held as Refs and checked for liveness again before each use, since a
 * callback may disable them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

// The interface of the running engine. The engine's frame hook owns it, so it goes with the
// engine and a new engine starts with a new one.
// One per engine: a new engine gets a fresh one, and the last one's goes with it.
std::unique_ptr<UiSystem> gCurrent;
// Shared by the whole process rather than kept in a UiSystem, so elements can mark a change before
// a system exists.
bool gLayoutDirty = true;

bool Live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// The first live component implementing I at `from` or above it.
template <class I>
Component* FindUp(GameObject* from) {
    // A disabled component is passed over and the search goes on, so a disabled handler lets its
    // parent's handler take the event.
    for (GameObject* g = from; g; g = g->parent())
        for (const auto& c : g->components())
            if (dynamic_cast<I*>(c.get()) && Live(c.get())) return c.get();
    return nullptr;
}

// The referenced component as an I, or null when it is gone, disabled or of another kind; callers
// test the result instead of checking liveness themselves.
template <class I>
I* As(const Ref<Component>& ref) {
    Component* c = ref.get();
    return Live(c) ? dynamic_cast<I*>(c) : nullptr;
}

Vec2 Identity(Vec3 p) {
    return p.xy();
}

}  // namespace

void MarkLayoutDirty() {
    gLayoutDirty = true;
}

UiSystem& UiSystem::Get() {
    if (UiSystem* ui = Current()) return *ui;
    gCurrent.reset(new UiSystem);
    UiSystem* ui = gCurrent.get();
    // The flag may have been cleared by a previous engine's system, so the new one must ask for
    // its first pass.
    MarkLayoutDirty();
    ui->frameHook_ =
        Engine::Get().AddFrameHook(FramePhase::Interface, [ui] { ui->ProcessFrame(); });
    return *ui;
}

// gCurrent can still hold the system of an engine that has ended; the hook state tells the two
// apart, and Get then replaces the old one.
UiSystem* UiSystem::Current() {
    return gCurrent && gCurrent->frameHook_.hooked() ? gCurrent.get() : nullptr;
}

void UiSystem::SetScreenSize(int width, int height) {
    Engine::Get().input().SetScreenSize(width, height);
}

// At least 1, so layout never sees a zero or negative screen size.
int UiSystem::screenWidth() const {
    return std::max(Engine::Get().input().screenWidth(), 1);
}
int UiSystem::screenHeight() const {
    return std::max(Engine::Get().input().screenHeight(), 1);
}

UiRect UiSystem::safeArea() const {
    if (safeArea_) return *safeArea_;
    ScreenRect s = Engine::Get().input().safeArea();
    return {s.x, s.y, s.width, s.height};
}

bool UiSystem::IsPointerOverUI(int pointerId) const {
    auto it = overUi_.find(pointerId);
    return it != overUi_.end() && it->second;
}

void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
    MarkLayoutDirty();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
    MarkLayoutDirty();
}

// A field that is disabled or hidden is not reported here although focused_ still refers to it;
// HoldsFocus does report it.
InputField* UiSystem::focused() const {
    return As<InputField>(focused_);
}

bool UiSystem::HoldsFocus(const InputField* field) const {
    return field && focused_.get() == static_cast<const Component*>(field);
}

void UiSystem::SetFocus(InputField* field) {
    // Read without the liveness check: a field losing focus because it is being hidden.
    auto* old = dynamic_cast<InputField*>(focused_.get());
    if (old == field) return;
    // Stored before OnFocusLost runs, so a field that asks HoldsFocus from that callback already
    // gets the new answer.
    focused_ = Ref<Component>(field);
    if (old) old->OnFocusLost();
    // Text entry is switched only between no field and some field; moving straight from one field
    // to another leaves it on.
    if ((old != nullptr) == (field != nullptr)) return;
    if (textInputSwitch_)
        textInputSwitch_(field);
    else if (field)
        Engine::Get().input().BeginTextInput();
    else
        Engine::Get().input().EndTextInput();
}

// Orders canvases_ back to front by comparing keys of world or screen, sorting order, root index,
// then sibling indices from the root down. A screen canvas of order 5 that is child 3 of child 1
// of root 2 gets {1, 5, 2, 1, 3}. A canvas on that root itself gets {1, 5, 2}, a prefix, so it
// sorts behind its descendants.
void UiSystem::SortCanvases() {
    const auto& roots = Engine::Get().roots();
    auto key = [&](Canvas* c) {
        std::vector<int> k{c->renderMode() == Canvas::RenderMode::WorldSpace ? 0 : 1,
                           c->sortingOrder()};
        std::vector<int> path;
        GameObject* g = c->gameObject();
        for (; g->parent(); g = g->parent()) path.push_back(g->GetSiblingIndex());
        auto root = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == g; });
        k.push_back(static_cast<int>(root - roots.begin()));
        k.insert(k.end(), path.rbegin(), path.rend());
        return k;
    };
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : canvases_) keyed.emplace_back(key(c), c);
    // Stable, so canvases with equal keys keep their earlier relative order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) canvases_[i] = keyed[i].second;
}

void UiSystem::Layout() {
    const UiRect safe = safeArea();
    const uint64_t structure = GameObject::structureVersion();
    if (!gLayoutDirty && structure == laidOutStructure_ && screenWidth() == laidOutWidth_ &&
        screenHeight() == laidOutHeight_ && safe == laidOutSafeArea_)
        return;
    // Changes the pass itself makes (a fitter resizing a grid) bring one more pass next time.
    gLayoutDirty = false;
    laidOutStructure_ = structure;
    laidOutWidth_ = screenWidth();
    laidOutHeight_ = screenHeight();
    laidOutSafeArea_ = safe;
    SortCanvases();
    // Collected before any layout runs, so a controller that adds a canvas does not disturb this
    // loop. Nested canvases are reached through their root's tree.
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->FitScreen(screenWidth(), screenHeight());
        LayoutNode(*c->gameObject());
    }
}

// Works from parent to children, so an element is synced after its parent has its rectangle.
// Within one object, controllers that size the object itself run first, and the others then work
// with the final size.
void UiSystem::LayoutNode(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) rt->Sync();
    for (bool sizing : {true, false})
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            auto* layout = dynamic_cast<ILayoutController*>(c);
            if (layout && Live(c) && layout->SizesItself() == sizing) layout->ApplyLayout();
        }
    for (size_t i = 0; i < object.childCount(); ++i) LayoutNode(*object.GetChild(i));
}

// Visits an object's own graphics before its children, which gives back-to-front order. The clip
// is passed by value, so a mask affects its own object and descendants but not its siblings.
// Nested masks intersect: x from 0 to 100 with x from 80 to 150 leaves 80 to 100.
void UiSystem::VisitGraphics(GameObject& object, std::optional<UiRect> clip,
                             const GraphicVisitor& fn) {
    if (!object.activeInHierarchy()) return;
    // Masks clip by their screen rectangle, so they belong on screen canvases.
    if (auto* mask = object.GetComponent<RectMask>(); Live(mask)) {
        UiRect bounds = RectTransform::Of(object).WorldRect();
        clip = clip ? UiRect::Intersect(*clip, bounds) : bounds;
    }
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && Live(g)) fn(*g, clip);
    for (size_t i = 0; i < object.childCount(); ++i) VisitGraphics(*object.GetChild(i), clip, fn);
}

// Later graphics lie on top, so each hit replaces the one before and the last one wins. World
// canvases take no pointer events.
Graphic* UiSystem::Raycast(Vec2 screenPoint) {
    Graphic* top = nullptr;
    for (Canvas* c : canvases_) {
        if (!c->isRootCanvas() || c->renderMode() != Canvas::RenderMode::ScreenSpaceOverlay)
            continue;
        VisitGraphics(*c->gameObject(), std::nullopt,
                      [&](Graphic& g, const std::optional<UiRect>& clip) {
                          if (g.raycastTarget() && (!clip || clip->Contains(screenPoint)) &&
                              g.HitTest(screenPoint))
                              top = &g;
                      });
    }
    return top;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    // Scripts run between ProcessFrame and drawing, so their changes are laid out here; without
    // changes this returns at once.
    Layout();
    for (Canvas* c : canvases_) {
        if (!c->isRootCanvas()) continue;
        UiDrawContext ctx;
        if (c->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay)
            ctx.toScreen = Identity;
        else if (worldToScreen_)
            ctx.toScreen = worldToScreen_;
        else if (Camera* camera = Camera::main())
            ctx.toScreen = [camera](Vec3 p) { return camera->WorldToScreenPoint(p).xy(); };
        else
            continue;
        VisitGraphics(*c->gameObject(), std::nullopt,
                      [&](Graphic& g, const std::optional<UiRect>& clip) {
                          ctx.clip = clip;
                          g.Populate(list, ctx);
                      });
    }
}

void UiSystem::ProcessFrame() {
    // Before the frame is drawn, so a renderer made since the last frame shows the interface.
    if (Renderer* renderer = Renderer::Current()) UiPainter::AttachTo(*renderer);
    Layout();
    UiInputFrame frame = inputSource_ ? inputSource_() : inputReader_.Read(Engine::Get().input());
    // Answered as the pointers stood before this frame's clicks open or close anything, so a
    // tap that closes a panel still counts as a tap on the interface.
    overUi_.clear();
    for (const UiPointer& p : frame.pointers) overUi_[p.id] = Raycast(p.position) != nullptr;
    primaryOverUi_ = frame.hasPrimaryPosition && Raycast(frame.primaryPosition) != nullptr;

    // A tap that starts and ends within one frame goes through PointerDown, PointerHeld and
    // PointerUp in turn. On a release, PointerHeld runs first so the last movement is delivered
    // before the press ends.
    for (const UiPointer& p : frame.pointers) {
        if (p.pressed) PointerDown(p);
        if (!p.pressed || p.released) PointerHeld(p);
        if (p.released) PointerUp(p);
    }
    // A press whose pointer vanished without a release ends without a click.
    for (auto it = presses_.begin(); it != presses_.end();) {
        bool present = std::any_of(frame.pointers.begin(), frame.pointers.end(),
                                   [&](const UiPointer& p) { return p.id == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // Copied and erased before the callbacks, so they do not work on an entry still in the
        // map.
        Press press = it->second;
        it = presses_.erase(it);
        PointerEventData e{0, press.lastPosition, {}, press.pressPosition, false};
        if (auto* h = As<IPointerHandler>(press.pressed)) h->OnPointerUp(e);
        if (auto* d = As<IDragHandler>(press.dragger); d && press.dragging) d->OnEndDrag(e);
    }
    DispatchWheel(frame);
    DispatchText(frame);
}

void UiSystem::PointerDown(const UiPointer& p) {
    Graphic* hit = Raycast(p.position);
    Component* handler = hit ? FindUp<IPointerHandler>(hit->gameObject()) : nullptr;
    Component* dragger = hit ? FindUp<IDragHandler>(hit->gameObject()) : nullptr;
    // Pressing anything but the focused field, empty space included, takes its focus away before
    // the new press is delivered.
    if (Component* field = focused(); field && field != handler) SetFocus(nullptr);

    Press& press = presses_[p.id];
    press = Press{Ref<Component>(handler), Ref<Component>(dragger), p.position, p.position};
    PointerEventData e{p.id, p.position, {}, p.position, true};
    if (auto* h = As<IPointerHandler>(press.pressed)) h->OnPointerDown(e);
    if (auto* d = As<IDragHandler>(press.dragger); d && d->DragsWithoutThreshold())
        BeginDrag(press, e);
}

// When one component is both press and drag handler, it keeps its press and can still be clicked
// on release.
void UiSystem::BeginDrag(Press& press, const PointerEventData& e) {
    press.dragging = true;
    // A drag taken by a scroll view above a button cancels the button's press.
    if (press.pressed != press.dragger) {
        if (auto* h = As<IPointerHandler>(press.pressed)) h->OnPointerUp(e);
        press.pressed.reset();
        press.eligibleForClick = false;
    }
    if (auto* d = As<IDragHandler>(press.dragger)) d->OnBeginDrag(e);
}

void UiSystem::PointerHeld(const UiPointer& p) {
    auto it = presses_.find(p.id);
    if (it == presses_.end()) return;
    Press& press = it->second;
    // The delta runs from the last handled position, so the first OnDrag after the threshold
    // carries only that frame's movement, not the whole way from the press.
    PointerEventData e{p.id, p.position, p.position - press.lastPosition, press.pressPosition};
    press.lastPosition = p.position;
    if (auto* h = As<IPointerHandler>(press.pressed)) {
        Graphic* hit = Raycast(p.position);
        // Compared by handler rather than by graphic, so moving from a button's background onto
        // its label still counts as inside.
        e.inside = hit && FindUp<IPointerHandler>(hit->gameObject()) == press.pressed.get();
        h->OnPointerMove(e);
    }
    // A press at (100, 100) that reaches (106, 108) has moved exactly 10 pixels and starts the
    // drag; OnDrag follows in the same call.
    if (!press.dragging && As<IDragHandler>(press.dragger) &&
        Vec2::Distance(p.position, press.pressPosition) >= kDragThreshold)
        BeginDrag(press, e);
    if (auto* d = As<IDragHandler>(press.dragger); d && press.dragging && e.delta != Vec2{})
        d->OnDrag(e);
}

void UiSystem::PointerUp(const UiPointer& p) {
    auto it = presses_.find(p.id);
    if (it == presses_.end()) return;
    // Taken out of the map first, so the press is already over when the callbacks run.
    Press press = it->second;
    presses_.erase(it);
    PointerEventData e{p.id, p.position, {}, press.pressPosition};
    Graphic* hit = Raycast(p.position);
    Component* over = hit ? FindUp<IPointerHandler>(hit->gameObject()) : nullptr;
    // The null test keeps a release over nothing from matching a press without a handler.
    e.inside = over && over == press.pressed.get();
    if (auto* h = As<IPointerHandler>(press.pressed)) {
        h->OnPointerUp(e);
        if (press.eligibleForClick && e.inside) h->OnPointerClick(e);
    }
    if (auto* d = As<IDragHandler>(press.dragger); d && press.dragging) d->OnEndDrag(e);
}

void UiSystem::DispatchWheel(const UiInputFrame& frame) {
    if (frame.wheel == 0 || !frame.hasPrimaryPosition) return;
    Graphic* hit = Raycast(frame.primaryPosition);
    // FindUp only returns a component that implements the interface, so the cast cannot give null.
    if (Component* c = hit ? FindUp<IScrollHandler>(hit->gameObject()) : nullptr)
        dynamic_cast<IScrollHandler*>(c)->OnScroll(frame.wheel);
}

void UiSystem::DispatchText(const UiInputFrame& frame) {
    InputField* field = focused();
    if (!field) return;
    // Erasing comes before typing, and submit comes last so that text from the same frame still
    // reaches the field.
    if (frame.backspaces > 0) field->Erase(frame.backspaces);
    if (!frame.text.empty()) field->Type(frame.text);
    if (frame.submit) SetFocus(nullptr);
}

}  // namespace engine
