/*
 * Drives the game one Frame at a time and owns the root objects, physics, routines, tweens and
 * input. Time runs on two clocks: gTime advances by the frame's dt, and gFixedTime catches up in
 * whole steps. Behaviours are visited by index in a list whose slots are nulled on destruction and
 * closed up at the frame's end, so a callback may destroy scripts mid-loop. Destroys and scene
 * loads asked for during a frame wait until the updates are over, because objects still running
 * must not be freed. Objects under construction get their lifecycle calls when the outermost
 * EndConstruction is reached.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLimits.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
// Game time is summed in double so that 600 frames of 1/60 s read exactly 10.
double gTime = 0;
double gFixedTime = 0;
}  // namespace

Engine::Engine() {
    assert(!gCurrent && "a second engine: destroy the first one before making another");
    gCurrent = this;
    Time::Reset();
    PerRunValue::ResetAll();
    WorldLimits::ResetLog();
    gTime = gFixedTime = 0;
    routines_ = std::make_unique<RoutineScheduler>();
    physics_ = std::make_unique<PhysicsWorld>();
    tweens_ = std::make_unique<TweenManager>();
    input_ = std::make_unique<Input>();
}

Engine::~Engine() {
    // Deliver OnDisable/OnDestroy to everything, then free objects before the physics world.
    for (auto& r : roots_) Lifecycle::DeliverDestroy(r.get());
    roots_.clear();
    // Only now may the scheduler go: behaviour destructors, run by the clear above, stop their
    // routines through Current(), which is also why gCurrent is nulled last.
    tweens_.reset();
    routines_.reset();
    physics_.reset();
    input_.reset();
    gCurrent = nullptr;
}

Engine& Engine::Get() {
    assert(gCurrent && "no engine: make one before using the engine's objects");
    return *gCurrent;
}
Engine* Engine::Current() { return gCurrent; }

size_t Engine::ObjectCount() const {
    size_t n = 0;
    for (auto& r : roots_) r->ForEachInTree([&](GameObject&) { ++n; });
    return n;
}

void Engine::AddRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

// The object must be in roots_, as the search result is used unchecked.
std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->engineIndex_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    // engineIndex_ starts at 0, so a behaviour that was never registered would clear the first
    // slot without the identity check.
    if (b->engineIndex_ < behaviours_.size() && behaviours_[b->engineIndex_] == b) {
        behaviours_[b->engineIndex_] = nullptr;
        behavioursDirty_ = true;
    }
}

// Runs at the frame's end, outside the loops over the list. Of A, null, C, C moves from slot 2 to
// 1 and the list shrinks to two; order is kept.
void Engine::CompactBehaviours() {
    if (!behavioursDirty_) return;
    size_t out = 0;
    for (Behaviour* b : behaviours_) {
        if (!b) continue;
        b->engineIndex_ = out;
        behaviours_[out++] = b;
    }
    behaviours_.resize(out);
    behavioursDirty_ = false;
}

void Engine::QueueStart(Behaviour* b) { startQueue_.emplace_back(b); }

void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::BeginConstruction() { ++constructionDepth_; }

void Engine::EndConstruction(GameObject* root) {
    if (root) constructedRoots_.push_back(root);
    // Nested builds only add their root; the outermost End, which brings the depth to 0, wakes
    // them all.
    if (--constructionDepth_ > 0) return;
    // Held as Refs, since an Awake may destroy an object later in the list; constructedRoots_ is
    // emptied before the calls so that builds started by an Awake collect their own.
    std::vector<Ref<GameObject>> built;
    for (GameObject* g : constructedRoots_) built.emplace_back(g);
    constructedRoots_.clear();
    // Awake/OnEnable for everything built, parent first; components of objects built inside
    // an already-active tree are reached through their own root.
    for (auto& ref : built) {
        GameObject* g = ref.get();
        if (!g) continue;
        if (!g->activeInHierarchy_) {
            Lifecycle::Refresh(g);
        } else {
            // By index and with the size read again, as an Awake may add components.
            for (size_t i = 0; i < g->components_.size(); ++i)
                Lifecycle::RefreshComponent(g->components_[i].get());
        }
    }
}

void Engine::RunStarts() {
    // Only behaviours queued before this pass: one made during Start waits for the next frame.
    std::vector<Ref<Behaviour>> queue;
    queue.swap(startQueue_);
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
        // Marks it so that a second queue entry for the same behaviour is skipped.
        b->started_ = true;
        b->Start();
    }
}

void Engine::RunFixedStep() {
    gFixedTime += Time::fixedDeltaTime;
    Time::inFixedStep = true;
    // Scripts read the fixed clock as the time during a step; Frame puts the frame's time back
    // after the last one.
    Time::time = static_cast<float>(gFixedTime);
    Time::fixedTime = Time::time;
    Time::deltaTime = Time::fixedDeltaTime;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    physics_->Step(Time::fixedDeltaTime);
    routines_->ResumeFixed();
    Time::inFixedStep = false;
}

void Engine::Frame(float dt) {
    inFrame_ = true;
    auto realStart = std::chrono::steady_clock::now();
    // Real time is the frames' own time, paused or not: a window passes the time that went by,
    // a headless run its fixed step, so a real-time wait lasts as many frames on any machine.
    Time::realtimeSinceStartup += dt;
    // Paused frames still run their phases, but with dt 0 the game clock stands still and no fixed
    // time builds up.
    if (paused_) dt = 0;
    ++Time::frameCount;
    gTime += dt;
    Time::time = static_cast<float>(gTime);
    Time::unscaledTime = Time::time;
    Time::deltaTime = dt;

    const double physicsBefore = physics_->stepMs(), boxBefore = physics_->boxStepMs();
    hooks_->Run(FramePhase::Interface);
    auto interfaceEnd = std::chrono::steady_clock::now();
    RunStarts();

    fixedStepsLastFrame_ = 0;
    // With a step of 0.02 s and nothing left over, a 0.05 s frame runs two steps and leaves 0.01
    // for the next. A 0.5 s frame stops after five, and the remaining 0.4 is dropped below. The
    // 1e-9 lets a step run when rounding leaves the sum a hair short.
    while (gTime - gFixedTime >= Time::fixedDeltaTime - 1e-9 &&
           fixedStepsLastFrame_ < kMaxFixedStepsPerFrame) {
        RunFixedStep();
        ++fixedStepsLastFrame_;
    }
    // A frame too long for the step cap drops the excess instead of spiralling.
    if (gTime - gFixedTime >= Time::fixedDeltaTime) gFixedTime = gTime;
    Time::time = static_cast<float>(gTime);
    Time::deltaTime = dt;

    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    routines_->ResumeFrame();
    tweens_->Update(dt);
    n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }

    ProcessDestroys();
    if (!pendingScene_.empty()) {
        // Taken out before the switch, so a LoadScene call made while loading is kept for the next
        // frame's end.
        std::string scene = std::move(pendingScene_);
        pendingScene_.clear();
        SwitchScene(scene);
    }
    hooks_->Run(FramePhase::EndOfFrame);
    using Ms = std::chrono::duration<double, std::milli>;
    lastFrameTimes_ = {Ms(std::chrono::steady_clock::now() - realStart).count(),
                       Ms(interfaceEnd - realStart).count(), physics_->stepMs() - physicsBefore,
                       physics_->boxStepMs() - boxBefore};
    hooks_->Run(FramePhase::Render);
    hooks_->Run(FramePhase::AfterRender);
    input_->EndFrame();
    CompactBehaviours();

    inFrame_ = false;
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue further destroys, so passes repeat until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            Lifecycle::DeliverDestroy(c);
            // Erasing frees the component, so its object is taken first.
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
            owner->NoteStructureChangeHere();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        // All get their calls before any is freed, so a handler can still reach the other objects
        // of this pass.
        for (auto& ref : objects)
            if (GameObject* g = ref.get()) Lifecycle::DeliverDestroy(g);
        // Unlinked a parent at a time, so that clearing a thousand siblings stays linear.
        for (auto& ref : objects)
            if (GameObject* g = ref.get())
                FreeDestroyedSiblings(g->parent_ ? g->parent_->children_ : roots_);
    }
}

// Moves the destroyed objects out before freeing them, so that their destructors never see
// the list half compacted.
void Engine::FreeDestroyedSiblings(std::vector<std::unique_ptr<GameObject>>& siblings) {
    std::vector<std::unique_ptr<GameObject>> doomed;
    size_t kept = 0;
    // Of A, B, C with B destroyed, A stays, C moves into slot 1, and the resize to 2 drops the
    // emptied tail.
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i]->destroyDelivered_) {
            siblings[i]->NoteStructureChangeHere();
            doomed.push_back(std::move(siblings[i]));
        } else if (kept++ != i)
            siblings[kept - 1] = std::move(siblings[i]);
    }
    siblings.resize(kept);
}

bool Engine::LoadSceneNow(const std::string& name) {
    assert(!inFrame_ &&
           "LoadSceneNow inside a frame would free the objects running it: use LoadScene");
    return SwitchScene(name);
}

bool Engine::SwitchScene(const std::string& name) {
    // Collected first, because OnDestroy handlers may add or remove roots while the calls go out.
    std::vector<GameObject*> doomed;
    for (auto& r : roots_)
        if (!r->keepAcrossLoads_) doomed.push_back(r.get());
    for (GameObject* g : doomed) Lifecycle::DeliverDestroy(g);
    GameObject::NoteStructureChange();
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(),
                                [](auto& r) { return !r->keepAcrossLoads_; }),
                 roots_.end());
    // Frees what the handlers queued, even inside kept objects, before the loader builds the new
    // scene.
    ProcessDestroys();
    PerRunValue::ResetAll();
    // Changes even when no loader is set and the load fails.
    activeScene_ = name;
    if (!sceneLoader_) {
        Log::Error("no scene loader: cannot load scene '" + name + "'");
        return false;
    }
    return sceneLoader_(name);
}

// Nothing is sent when the state stays the same. Behaviours that have not had their Start are told
// too, unlike in the update loops.
void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    }
}

FrameHook Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return FrameHook(hooks_, hooks_->Add(phase, std::move(hook)));
}

}  // namespace engine
