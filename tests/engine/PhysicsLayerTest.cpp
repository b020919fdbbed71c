/*
 * Checks that project settings in JSON define layers, tags and pairs of layers that ignore each
 * other, and that the physics world obeys them. Some tests load settings and query Layers and
 * Physics2D directly, while others drop a box on the ground and see whether it rests or falls
 * through. Settings are loaded before any object is given a layer, because the layer numbers are
 * looked up by name.
 */
#include <nlohmann/json.hpp>

#include "PhysicsTest.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/ProjectSettings.h"

namespace physics_test {
namespace {

class PhysicsLayerTest : public PhysicsTest {};

// A layer's number is its position in the list: ground is 8, shards1 9, human 10 and humanInCage
// 11.
const nlohmann::json kSettings = nlohmann::json::parse(R"({
    "layers": ["Default", "", "", "", "", "", "", "", "ground", "shards1", "human", "humanInCage"],
    "tags": ["bomb", "ground"],
    "ignoreCollisions": [["shards1", "human"], ["humanInCage", "ground"]]
})");

TEST_F(PhysicsLayerTest, SettingsNameLayersTagsAndTheMatrix) {
    ASSERT_TRUE(LoadProjectSettings(kSettings));
    EXPECT_EQ(Layers::NameToLayer("human"), 10);
    EXPECT_EQ(Layers::LayerToName(9), "shards1");
    EXPECT_EQ(Layers::NameToLayer("nothing"), -1);
    // Bits 8 and 10 give 1280. The unknown name adds no bit and does not spoil the rest of the
    // mask.
    EXPECT_EQ(Layers::GetMask({"ground", "human", "nothing"}), (1 << 8) | (1 << 10));
    EXPECT_TRUE(Layers::IsTag("bomb"));
    EXPECT_TRUE(Layers::IsTag("Untagged")) << "built-in tags stay";
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(10, 9)) << "symmetric";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 8));
}

TEST_F(PhysicsLayerTest, BadEntriesAreLoggedAndSkipped) {
    LogCapture log;
    auto settings = nlohmann::json::parse(R"({
        "layers": ["Default", 7, "ground"],
        "tags": ["bomb", ""],
        "ignoreCollisions": [["ground", "nowhere"], ["ground"], ["ground", "Default"]]
    })");
    EXPECT_FALSE(LoadProjectSettings(settings));
    // Each bad entry costs one error, among them the number in the layer list, the pair with an
    // unknown layer and the pair with a single name. Loading returns false, yet the good entries
    // are applied.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    // The bad entry at position 1 still takes up its place, so the layers after it keep their
    // numbers.
    EXPECT_EQ(Layers::NameToLayer("ground"), 2) << "good entries still count";
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(2, 0));
    EXPECT_FALSE(LoadProjectSettings(nlohmann::json::array()));
}

TEST_F(PhysicsLayerTest, IgnoredLayerPairsPassThroughEachOther) {
    ASSERT_TRUE(LoadProjectSettings(kSettings));
    struct Case {
        const char* boxLayer;
        bool restsOnGround;
    };
    for (Case c : {Case{"human", true}, Case{"humanInCage", false}, Case{"shards1", true}}) {
        SCOPED_TRACE(c.boxLayer);
        GameObject* ground = Ground();
        ground->SetLayer(Layers::NameToLayer("ground"));
        GameObject* box = Box("box", {0, 1}, {1, 1}, BodyType::Dynamic);
        box->SetLayer(Layers::NameToLayer(c.boxLayer));
        Seconds(1);
        // A resting box has its centre near 0.5, while a second of free fall takes it several
        // units below the ground, so 0.4 separates the two outcomes.
        EXPECT_EQ(box->position().y > 0.4f, c.restsOnGround) << box->position().y;
        GameObject::Destroy(ground);
        GameObject::Destroy(box);
        Steps(1);
    }
}

TEST_F(PhysicsLayerTest, ChangingLayersAtRunTimeRefilters) {
    ASSERT_TRUE(LoadProjectSettings(kSettings));
    GameObject* ground = Ground();
    ground->SetLayer(Layers::NameToLayer("ground"));
    GameObject* box = Box("box", {0, 0.6f}, {1, 1}, BodyType::Dynamic);
    box->SetLayer(Layers::NameToLayer("human"));
    // Keeps the resting box awake, so the fall below depends only on the new layer being applied
    // to an existing contact and not on something waking the body.
    Body(box)->SetSleepMode(SleepMode::NeverSleep);
    Seconds(1);
    ASSERT_GT(box->position().y, 0.4f);
    box->SetLayer(Layers::NameToLayer("humanInCage"));
    Seconds(1);
    EXPECT_LT(box->position().y, -1.0f) << "the cage layer does not touch the ground";
}

}  // namespace
}  // namespace physics_test
