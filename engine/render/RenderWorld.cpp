/*
 * Holds the process-wide lists that drawing and effect stepping walk through. The pointers are not
 * owned, so an object has to be removed before it dies. Renderables remember their slot, which
 * makes removal quick but shuffles the list; cameras and effects are searched for instead and keep
 * their order.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderable.h"

namespace engine {
namespace {

struct World {
    std::vector<Renderable*> renderables;
    std::vector<Camera*> cameras;
    std::vector<FrameStepped*> stepped;
    FrameHook stepHook;
};

World& W() {
    static World world;
    return world;
}

void EnsureStepHook() {
    World& w = W();
    Engine* engine = Engine::Current();
    // Without an engine nothing is hooked, and the next effect added tries again.
    if (!engine || w.stepHook.hooked()) return;
    w.stepHook = engine->AddFrameHook(FramePhase::EndOfFrame,
                                      [] { RenderWorld::StepEffects(Time::deltaTime); });
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void RenderWorld::Add(Renderable* r) {
    // An index of 0 or more means it is already listed, so adding twice does nothing.
    if (r->listIndex_ >= 0) return;
    r->listIndex_ = int(W().renderables.size());
    W().renderables.push_back(r);
}

void RenderWorld::Remove(Renderable* r) {
    auto& list = W().renderables;
    int i = r->listIndex_;
    if (i < 0) return;
    // The last item fills the gap: removing A from A, B, C leaves C, B. The index of `r` is reset
    // last because `r` may itself be that last item.
    list[i] = list.back();
    list[i]->listIndex_ = i;
    list.pop_back();
    r->listIndex_ = -1;
}

void RenderWorld::Add(Camera* c) {
    if (std::find(W().cameras.begin(), W().cameras.end(), c) == W().cameras.end())
        W().cameras.push_back(c);
}

void RenderWorld::Remove(Camera* c) {
    Erase(W().cameras, c);
}

void RenderWorld::Add(FrameStepped* s) {
    EnsureStepHook();
    if (std::find(W().stepped.begin(), W().stepped.end(), s) == W().stepped.end())
        W().stepped.push_back(s);
}

void RenderWorld::Remove(FrameStepped* s) {
    Erase(W().stepped, s);
}

const std::vector<Camera*>& RenderWorld::cameras() {
    return W().cameras;
}

size_t RenderWorld::renderableCount() {
    return W().renderables.size();
}

void RenderWorld::Collect(DrawList& list) {
    for (Renderable* r : W().renderables) r->Draw(list);
}

void RenderWorld::StepEffects(float dt) {
    if (dt <= 0) return;
    // By index: a step may enable or disable another effect.
    auto& stepped = W().stepped;
    // The size is read again on each pass, so an effect added by a step is stepped in the same
    // frame.
    for (size_t i = 0; i < stepped.size(); ++i) stepped[i]->StepFrame(dt);
}

}  // namespace engine
