/*
 * Checks two singleton bases that settle a duplicate in opposite ways: with BaseSingleton the
 * newest component becomes the instance and no error is logged, with BaseUI the first one stays
 * and a later one logs an error and gets no hooks. The test classes append their hooks, prefixed
 * with the object's name, to one shared list that is compared in order. Awake hooks run inside
 * AddComponent, while the start hook waits for the first engine frame, so the tests step frames by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/BaseSingleton.h"
#include "game/frame/BaseUI.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

std::vector<std::string> gCalls;

class Manager : public BaseSingleton<Manager> {
protected:
    void InitOnAwakeFuction() override { gCalls.push_back(gameObject()->name() + ".InitOnAwake"); }
    void InitOnStartFuction() override {
        // The suffix records whether the object was already switched off when the hook ran, which
        // tells the order of the two steps.
        gCalls.push_back(gameObject()->name() + ".InitOnStart" +
                         (gameObject()->activeSelf() ? "" : " (inactive)"));
    }
};

class Panel : public BaseUI<Panel> {
protected:
    void GetUIComponents() override { gCalls.push_back(gameObject()->name() + ".Get"); }
    void SetUIEvents() override { gCalls.push_back(gameObject()->name() + ".Set"); }
};

class SingletonBaseTest : public ::testing::Test {
protected:
    // The list is global and outlives the fixture, so the previous test's calls would otherwise
    // come first in it.
    void SetUp() override { gCalls.clear(); }
    template <class T>
    static T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    engine::Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(SingletonBaseTest, LastCreatedManagerTakesOverSilently) {
    engine::LogCapture log;
    Manager* first = Make<Manager>("first");
    EXPECT_EQ(Manager::instance(), first);
    Manager* second = Make<Manager>("second");
    EXPECT_EQ(Manager::instance(), second);
    EXPECT_EQ(gCalls, (Calls{"first.InitOnAwake", "second.InitOnAwake"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The instance becomes null rather than going back to the first manager, which still exists.
    GameObject::Destroy(second->gameObject());
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(Manager::instance(), nullptr);  // never a dangling manager
}

TEST_F(SingletonBaseTest, FirstFrameStepRunsTheStartHookOnce) {
    Make<Manager>("m");
    EXPECT_EQ(gCalls, (Calls{"m.InitOnAwake"}));
    engine.Frame(1 / 60.0f);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(gCalls, (Calls{"m.InitOnAwake", "m.InitOnStart"}));
}

TEST_F(SingletonBaseTest, DisableOnStartSwitchesOffInTheFirstFrameAndStillRunsTheHook) {
    Manager* m = Make<Manager>("m");
    // Awake has already run inside Make, so setting the flag here works only because it is read at
    // the start step.
    m->disableOnStart = true;
    EXPECT_TRUE(m->gameObject()->activeSelf());
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(gCalls, (Calls{"m.InitOnAwake", "m.InitOnStart (inactive)"}));
    EXPECT_EQ(Manager::instance(), m);
}

TEST_F(SingletonBaseTest, DisableOnStartIsReadFromTheScene) {
    engine::TemplateContext ctx(nullptr);
    Manager* m = Make<Manager>("m");
    m->Read(engine::Json{{"disableOnStart", true}}, ctx);
    EXPECT_TRUE(m->disableOnStart);
    m->Read(engine::Json{{"disableOnStart", "yes"}}, ctx);  // wrong type: kept
    EXPECT_TRUE(m->disableOnStart);
    // A missing key also leaves the value as it was, rather than resetting it to false.
    m->Read(engine::Json::object(), ctx);
    EXPECT_TRUE(m->disableOnStart);
}

TEST_F(SingletonBaseTest, SecondInterfaceLogsAndStaysInert) {
    engine::LogCapture log;
    Panel* first = Make<Panel>("UIManager");
    Make<Panel>("UIManager copy");
    EXPECT_EQ(Panel::instance(), first);
    EXPECT_EQ(gCalls, (Calls{"UIManager.Get", "UIManager.Set"}));
    EXPECT_TRUE(log.Contains("have 2 instance is Create: UIManager copy", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SingletonBaseTest, InterfaceOfAReloadedSceneTakesOverOnceTheOldOneIsGone) {
    engine::LogCapture log;
    Panel* old = Make<Panel>("old");
    GameObject::Destroy(old->gameObject());
    // The frame completes the destruction; a new panel made while the old one still held the
    // instance would be the duplicate of the test above.
    engine.Frame(1 / 60.0f);
    Panel* fresh = Make<Panel>("fresh");
    EXPECT_EQ(Panel::instance(), fresh);
    EXPECT_EQ(gCalls, (Calls{"old.Get", "old.Set", "fresh.Get", "fresh.Set"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
