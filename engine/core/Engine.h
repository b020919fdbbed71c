#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"

namespace engine {

class Behaviour;
class PhysicsWorld;
class RoutineScheduler;
class TweenManager;
class Input;

// The frame loop and owner of every root object. One exists at a time; tests make their own.
// Debug and sanitizer builds assert that: no second engine, no Get() without one, and no
// LoadSceneNow from inside a frame (LoadScene defers it to the frame's end).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();

    // One frame of `dt` seconds of game time: input, fixed steps, starts, updates, routines,
    // tweens, late updates, destroys, scene load, render.
    void Frame(float dt);
    // Fixed steps that fit in the accumulator run per frame, at most this many.
    static constexpr int kMaxFixedStepsPerFrame = 5;

    PhysicsWorld& physics() { return *physics_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Input& input() { return *input_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    size_t ObjectCount() const;
    // In creation order; destroyed ones read as null until the end of the frame.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Scenes: the loader builds the named scene's objects; LoadScene defers to the frame end.
    using SceneLoader = std::function<bool(const std::string& name)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    void LoadScene(std::string name) { pendingScene_ = std::move(name); }
    bool LoadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // Objects created between Begin and End get their lifecycle calls only at the end, parent
    // first, the way an instantiated template wakes up whole.
    void BeginConstruction();
    void EndConstruction(GameObject* root);
    bool constructing() const { return constructionDepth_ > 0; }

    // App focus: game time stands still while paused.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Runs `hook` at `phase` of every frame until the returned handle is destroyed.
    FrameHook AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    // Real time of the last frame's game work (input to end-of-frame hooks, no drawing).
    double lastUpdateMs() const { return lastFrameTimes_.updateMs; }
    // Where that time went, for benchmarks and the frame-time overlay.
    struct FrameTimes {
        double updateMs = 0;     // the whole of it
        double interfaceMs = 0;  // the interface phase: layout and pointer events
        double physicsMs = 0;    // the physics of the fixed steps, Box2D's step included
        double boxStepMs = 0;    // Box2D's own step
    };
    const FrameTimes& lastFrameTimes() const { return lastFrameTimes_; }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Behaviour;

    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RunStarts();
    void RunFixedStep();
    void ProcessDestroys();
    void FreeDestroyedSiblings(std::vector<std::unique_ptr<GameObject>>& siblings);
    void CompactBehaviours();
    bool SwitchScene(const std::string& name);

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<GameObject*> constructedRoots_;
    std::shared_ptr<FrameHookList> hooks_ = std::make_shared<FrameHookList>();
    bool inFrame_ = false;
    int constructionDepth_ = 0;
    bool behavioursDirty_ = false;
    int fixedStepsLastFrame_ = 0;
    FrameTimes lastFrameTimes_;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::string activeScene_;
    std::string pendingScene_;
    SceneLoader sceneLoader_;
};

}  // namespace engine
