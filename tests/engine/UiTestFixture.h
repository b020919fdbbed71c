/*
 * Gives interface tests a running engine, one canvas and a pointer they script by hand. Tests
 * build elements under the canvas, then call the gesture helpers, which edit the shared input
 * frame and run the engine one frame at a time. The interface fetches that input through a
 * callback, and Frame afterwards clears whatever lasts a single frame.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

// Left out, a placement is 100 x 100 units centred in its parent. An explicit {} for the size
// replaces that default with an empty Vec2, as stretched elements want.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{}, size{100, 100};
};

// An engine with one screen canvas, and a scripted pointer that the interface reads each frame.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        // The callback returns a copy of input, so changes to it take effect at the next frame.
        ui.SetInputSource([this] { return input; });
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        ui.Layout();
    }

    void Screen(int w, int h) {
        ui.SetScreenSize(w, h);
        ui.Layout();
    }

    // A null parent means the canvas. The position is that of the pivot, measured from the
    // anchors.
    GameObject* Element(const char* name, GameObject* parent, const Placement& p = {}) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvasObject);
        RectTransform& rt = RectTransform::Of(*g);
        rt.SetAnchors(p.anchorMin, p.anchorMax);
        rt.SetPivot(p.pivot);
        rt.SetSizeDelta(p.size);
        rt.SetAnchoredPosition(p.position);
        return g;
    }
    template <class T>
    T* Control(const char* name, GameObject* parent, const Placement& p = {}) {
        GameObject* g = Element(name, parent, p);
        g->AddComponent<Image>();
        return g->AddComponent<T>();
    }

    UiRect ScreenRect(GameObject* g) { return RectTransform::Of(*g).WorldRect(); }
    Vec2 Centre(GameObject* g) { return ScreenRect(g).center(); }

    void Frame() {
        engine.Frame(1 / 60.0f);
        // What was pressed or released this frame is held or gone in the next.
        for (auto& p : input.pointers) p.pressed = false;
        // A released pointer is seen for exactly one frame before it goes.
        std::erase_if(input.pointers, [](const UiPointer& p) { return p.released; });
        input.text.clear();
        input.backspaces = 0;
        input.submit = false;
        input.wheel = 0;
    }
    // The result points into the vector, so don't keep it across Press or Frame. MoveTo and
    // Release use it unchecked: the same id must still be down.
    UiPointer* Finger(int id) {
        for (auto& p : input.pointers)
            if (p.id == id) return &p;
        return nullptr;
    }
    void Press(Vec2 at, int id = 0) {
        input.pointers.push_back({id, at, true, false});
        input.primaryPosition = at;
        input.hasPrimaryPosition = true;
        Frame();
    }
    void MoveTo(Vec2 at, int id = 0) {
        Finger(id)->position = at;
        input.primaryPosition = at;
        Frame();
    }
    void Release(Vec2 at, int id = 0) {
        Finger(id)->position = at;
        Finger(id)->released = true;
        Frame();
    }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
    // Drags in steps small enough to look like a finger.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Press(from);
        // Starts at 1 because Press covered the start; the last step lands on the end before the
        // release.
        for (int i = 1; i <= steps; ++i)
            MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    // Declared first, so the engine exists before ui is bound and outlives the other members.
    Engine engine;
    UiSystem& ui = UiSystem::Get();
    UiInputFrame input;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::testing
