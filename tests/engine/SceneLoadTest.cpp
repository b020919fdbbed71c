/*
 * Runs scene loading against a scratch asset folder with two small scene files. The fixture points
 * the process-wide asset root at that folder, clears the resource cache and installs the scene
 * loader on a fresh engine, so that scene names resolve to the scratch files. One test follows
 * deferred loads across frames; the other asks for an immediate load of names that cannot be
 * loaded. TearDown restores the root and clears the cache again, because both outlive the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Scenes.h"
#include "tests/engine/data/ScratchDir.h"

using namespace engine;

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = AssetRoot::Get();
        AssetRoot::Set(dir / "assets");
        Resources::ClearCache();
        dir.Write("assets/Scenes/Play.json", R"({
            "settings": {"background": "#102030"},
            "roots": [{"name": "mapHolder", "children": [{"name": "Block"}]},
                      {"name": "Canvas", "active": false}]})");
        dir.Write("assets/Scenes/Editor.json", R"({"roots": [{"name": "EditorRoot"}]})");
        Scenes::Install(engine);
    }
    void TearDown() override {
        AssetRoot::Set(previousRoot_);
        Resources::ClearCache();
    }
    // Counts matches instead of finding one, so that a root built twice shows up as 2.
    int CountRoots(const std::string& name) const {
        int n = 0;
        for (auto& root : engine.roots()) n += root->name() == name;
        return n;
    }

    // Declared before the engine, so it is destroyed after it and the scene files outlast the
    // engine.
    ScratchDir dir;
    Engine engine;

private:
    std::string previousRoot_;
};

TEST_F(SceneLoadTest, LoadingKeepsSurvivorsAndReplacesEverythingElse) {
    GameObject* pools = GameObject::Create("PoolManager");
    pools->DontDestroyOnLoad();
    GameObject::Create("PoolHolder", pools);
    // A Ref turns false once its object is destroyed, so the check after the load needs no
    // dangling pointer.
    Ref<GameObject> stray(GameObject::Create("stray"));

    engine.LoadScene("Play");
    EXPECT_EQ(CountRoots("mapHolder"), 0) << "the load waits for the end of the frame";
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(engine.activeSceneName(), "Play");
    EXPECT_FALSE(stray);
    EXPECT_EQ(CountRoots("PoolManager"), 1);
    EXPECT_NE(pools->FindInChildren("PoolHolder"), nullptr);
    ASSERT_EQ(CountRoots("mapHolder"), 1);
    EXPECT_EQ(CountRoots("Canvas"), 1);
    EXPECT_EQ(Scenes::ActiveSettings().value("background", ""), "#102030");

    // Old and new holder share a name; only a Ref to the old one can tell a rebuilt scene from a
    // kept one.
    Ref<GameObject> firstHolder(GameObject::Find("mapHolder"));
    engine.LoadScene("Play");
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(firstHolder) << "a reload builds the scene afresh";
    EXPECT_EQ(CountRoots("mapHolder"), 1);

    engine.LoadScene("Editor");
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(CountRoots("mapHolder"), 0);
    EXPECT_EQ(CountRoots("EditorRoot"), 1);
    EXPECT_EQ(CountRoots("PoolManager"), 1);
    // Editor.json has no settings block, so the background colour from Play must be gone.
    EXPECT_TRUE(Scenes::ActiveSettings().empty());
}

TEST_F(SceneLoadTest, AMissingOrBrokenSceneIsLoggedAndBuildsNothing) {
    dir.Write("assets/Scenes/Broken.json", R"({"roots": )");
    dir.Write("assets/Scenes/NoRoots.json", R"({"settings": {}})");
    // Three ways to fail: no file at all, JSON cut off in the middle, and valid JSON without a
    // roots list.
    for (const char* name : {"Nowhere", "Broken", "NoRoots"}) {
        LogCapture log;
        EXPECT_FALSE(engine.LoadSceneNow(name)) << name;
        EXPECT_TRUE(log.Contains(std::string("scene '") + name + "' not loaded", LogLevel::Error))
            << name;
        EXPECT_EQ(engine.ObjectCount(), 0u) << name;
    }
}

}  // namespace
