/*
 * Checks the order in which behaviours are woken, started, ticked, disabled and destroyed, and
 * when objects leave the engine. Recorder components append their hooks to a shared log; a typical
 * test builds a small tree, steps the fixture's engine with Frame, and compares the log with the
 * expected sequence. Several tests clear the log midway, so that a later comparison covers just
 * the step in question. Destroy waits for the end of a frame, so tests keep a Ref and ask that,
 * not the raw pointer, whether the object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Entries stand in the order the hooks ran, across objects. Being global, the log outlives a test,
// hence the clear in SetUp.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(tag_ + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { gCalls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectWakesAtCreationAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    // A frame of 0.02 s is one fixed step long, so FixedUpdate appears once. Start has to come
    // before even that first tick.
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveAtCreationWakesAtFirstActivationOnly) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>("c");
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(gCalls.empty());

    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"c.Awake", "c.OnEnable"}));
    gCalls.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"c.OnDisable", "c.OnEnable"}));  // no second Awake
}

TEST_F(LifecycleTest, ActivationRunsParentFirstThenChildrenInOrder) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    for (auto [g, n] : {std::pair{root, "root"}, {a, "a"}, {a1, "a1"}, {b, "b"}})
        g->AddComponent<Recorder>(n);
    // Goes depth first: a1, the child of a, wakes before a's sibling b, and an object finishes
    // both Awake and OnEnable before its children begin.
    root->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a1.Awake",
                             "a1.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, CreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void Update() override {
            // An object created inside Update wakes at once, but its Start waits for the next
            // frame. The done flag limits this to one spawn, so the second frame adds no new
            // Awake.
            if (!done) GameObject::Create("late")->AddComponent<Recorder>("late");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls, (Calls{"late.Awake", "late.OnEnable"}));
    gCalls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls.front(), "late.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRefExpires) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", go);
    child->AddComponent<Recorder>("child");
    // Taken while both objects live; after the second frame go and child dangle and must not be
    // used.
    Ref<GameObject> ref(go), childRef(child);
    engine.Frame(0.02f);
    gCalls.clear();

    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Read from the end, so whatever the child logs earlier in its last frame does not matter.
    // Destroying go takes the child along, OnDisable first.
    EXPECT_EQ(gCalls.back(), "child.OnDestroy");
    EXPECT_EQ(gCalls[gCalls.size() - 2], "child.OnDisable");
}

// Destroys a sibling from its OnDestroy, as a block does to what hangs on it.
class TakesAlong : public Behaviour {
public:
    explicit TakesAlong(GameObject* other) : other_(other) {}
    void OnDestroy() override {
        gCalls.push_back("TakesAlong.OnDestroy");
        GameObject::Destroy(other_.get());
    }

private:
    Ref<GameObject> other_;
};

TEST_F(LifecycleTest, DestroyingManySiblingsFreesThemAllAndKeepsTheRestInOrder) {
    GameObject* parent = GameObject::Create("map");
    std::vector<Ref<GameObject>> children;
    for (int i = 0; i < 2000; ++i)
        children.emplace_back(GameObject::Create(std::to_string(i), parent));
    // One of the doomed takes a survivor along: it goes in a second pass of the same frame.
    children[1]->AddComponent<TakesAlong>(children[0].get());
    engine.Frame(0.02f);
    gCalls.clear();

    // Queues 1, 3, ... 1999, which is 1000 objects. Child 1 takes child 0 along, so 1001 go and
    // 999 stay.
    for (size_t i = 1; i < children.size(); i += 2) GameObject::Destroy(children[i].get());
    GameObject::Destroy(children[1].get());  // twice is once
    engine.Frame(0.02f);

    EXPECT_EQ(gCalls, (Calls{"TakesAlong.OnDestroy"}));
    ASSERT_EQ(parent->childCount(), 999u);
    // Survivors are 2, 4, ... 1998, so index 0 holds "2" and index 998 holds "1998". Filling a gap
    // with the last child would be quicker but would fail here.
    for (size_t i = 0; i < parent->childCount(); ++i)
        ASSERT_EQ(parent->GetChild(i)->name(), std::to_string(2 * i + 2)) << i;
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(bool(children[i]), i % 2 == 0 && i > 0) << i;
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicksButKeepsObjectActive) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    // Disabled before its first frame, so Start has not run yet and is still owed once the
    // component is enabled.
    r->SetEnabled(false);
    gCalls.clear();
    engine.Frame(0.02f);
    EXPECT_TRUE(gCalls.empty());
    r->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_EQ(gCalls.front(), "a.OnEnable");
    EXPECT_EQ(gCalls[1], "a.Start");
}

TEST_F(LifecycleTest, ConstructionDefersWakeUntilTreeIsWhole) {
    // Until EndConstruction nothing wakes, although the objects are active. The child gets its
    // Recorder before the root does, yet the root wakes first, just as in an ordinary activation.
    engine.BeginConstruction();
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<Recorder>("child");
    root->AddComponent<Recorder>("root");
    EXPECT_TRUE(gCalls.empty());
    engine.EndConstruction(root);
    EXPECT_EQ(gCalls, (Calls{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, FrameTimeAddsUpExactly) {
    // 600 frames of 1/60 s make 10 s. EXPECT_FLOAT_EQ allows 4 units in the last place, so a float
    // sum that drifts further fails. Time is static, so the count of 600 also needs the clock to
    // start at zero for this engine.
    for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::time, 10.0f);
    EXPECT_EQ(Time::frameCount, 600);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulator) {
    struct Counter : Behaviour {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // A frame of zero length gets Start done without adding time to the accumulator.
    engine.Frame(0.0f);  // Start
    // Sixty frames make one second, and at 0.02 s a step that is 50 steps. A frame is shorter than
    // a step, so the remainder has to carry over.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(c->steps, 50);
    // One second would owe another 50 steps, but a single frame runs at most
    // kMaxFixedStepsPerFrame.
    engine.Frame(1.0f);  // a stall: capped
    EXPECT_EQ(c->steps, 50 + Engine::kMaxFixedStepsPerFrame);
}

TEST_F(LifecycleTest, FindInChildrenIsBreadthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    // A depth-first search would meet this one first, three levels down, before the one two levels
    // down under b. That b is switched off shows that inactive branches are searched too.
    GameObject::Create("x", GameObject::Create("a2", a));  // deeper "x"
    GameObject* b = GameObject::Create("b", root);
    GameObject* shallow = GameObject::Create("x", b);
    b->SetActive(false);
    EXPECT_EQ(root->FindInChildren("x"), shallow);
    EXPECT_EQ(root->FindInChildren("root"), root);
    EXPECT_EQ(root->FindInChildren("none"), nullptr);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, PauseReachesActiveBehavioursAndFreezesGameTime) {
    struct Pausable : Behaviour {
        void OnApplicationPause(bool p) override { calls.push_back(p); }
        std::vector<bool> calls;
    };
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    engine.Frame(0.5f);
    engine.SetPaused(true);
    engine.Frame(0.5f);
    EXPECT_FLOAT_EQ(Time::time, 0.5f);
    engine.SetPaused(false);
    engine.Frame(0.5f);
    EXPECT_FLOAT_EQ(Time::time, 1.0f);
    EXPECT_EQ(p->calls, (std::vector<bool>{true, false}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndReplacesTheRest) {
    GameObject* keeper = GameObject::Create("pools");
    // The mark goes on keeper alone; its child survives through it, as the childCount of 1 shows
    // later.
    GameObject::Create("parked", keeper);
    keeper->DontDestroyOnLoad();
    GameObject* map = GameObject::Create("map");
    map->AddComponent<Recorder>("map");
    Ref<GameObject> keepRef(keeper), mapRef(map);
    engine.SetSceneLoader([](const std::string& name) {
        GameObject::Create("fresh-" + name);
        return true;
    });
    engine.LoadScene("Play");
    EXPECT_TRUE(mapRef);  // deferred to the end of the frame
    engine.Frame(0.02f);
    EXPECT_FALSE(mapRef);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(keeper->childCount(), 1u);
    EXPECT_NE(GameObject::Find("fresh-Play"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "Play");
    EXPECT_EQ(gCalls.back(), "map.OnDestroy");
}

// A map container switched off and on again while the old map waits for the end of the
// frame must not bring the old map back for that frame's physics steps.
TEST_F(LifecycleTest, ObjectQueuedForDestructionNeverComesBack) {
    GameObject* container = GameObject::Create("container");
    GameObject* plain = GameObject::Create("plain", container);
    GameObject* removed = GameObject::Create("removed", container);
    plain->AddComponent<Recorder>("plain");
    removed->AddComponent<Recorder>("removed");
    Ref<GameObject> plainRef(plain), removedRef(removed);
    gCalls.clear();

    GameObject::Destroy(plain);
    GameObject::DeactivateAndDestroy(removed);
    EXPECT_TRUE(plain->activeInHierarchy());
    EXPECT_FALSE(removed->activeInHierarchy());
    EXPECT_EQ(gCalls, (Calls{"removed.OnDisable"})) << "out of the world at once";

    // Switching the container off disables plain, which was still active. Switching it on must
    // then pass over both queued objects, and the direct SetActive calls must not revive them
    // either.
    container->SetActive(false);
    container->SetActive(true);
    plain->SetActive(true);
    removed->SetActive(true);
    EXPECT_FALSE(plain->activeInHierarchy());
    EXPECT_FALSE(removed->activeInHierarchy());
    EXPECT_EQ(gCalls, (Calls{"removed.OnDisable", "plain.OnDisable"}));
    engine.Frame(0.02f);
    EXPECT_FALSE(plainRef);
    EXPECT_FALSE(removedRef);
    // OnDestroy follows the order of queuing, with no second OnDisable because both objects were
    // already disabled.
    EXPECT_EQ(gCalls, (Calls{"removed.OnDisable", "plain.OnDisable", "plain.OnDestroy",
                             "removed.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentQueuedForDestructionIsNotEnabledAgain) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    GameObject::Destroy(r);
    go->SetActive(false);
    go->SetActive(true);
    // r may still be read, since a queued component lives until a frame ends. The log shows one
    // OnDisable and no second OnEnable.
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    GameObject::Destroy(r);
    engine.Frame(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(gCalls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetLocalPosition({10, 0, 0});
    // Mirrored in x, so world x is 10 minus local x. Staying at 3 takes a local x of 7; carrying
    // the old local 3 over would move the item to 7.
    holder->SetLocalScale({-1, 1, 1});
    holder->SetActive(false);
    GameObject* item = GameObject::Create("item");
    item->SetPosition({3, 4, 0});
    item->AddComponent<Recorder>("item");
    gCalls.clear();
    item->SetParent(holder);
    EXPECT_NEAR(item->position().x, 3, 1e-5);
    EXPECT_NEAR(item->position().y, 4, 1e-5);
    EXPECT_FALSE(item->activeInHierarchy());
    EXPECT_EQ(gCalls, (Calls{"item.OnDisable"}));
}

}  // namespace
