/*
 * Checks the committed project settings as plain JSON, without starting an engine. The fixture
 * reads the file before each test and turns it into lists of layers, tags and ignored layer pairs.
 * Some tests check that the lists are well formed and hold the names the game's code uses; the
 * parameterised ones ask whether given pairs of layers collide. A pair collides unless it is
 * listed as ignored, and pairs are put in one order throughout so that either spelling matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/frame/TagAndLayerHolder.h"
#include "tests/game/ProjectSettingsFile.h"

namespace {

using Pair = std::pair<std::string, std::string>;

// Gives a pair of layer names one order, so that {"bullet", "bomb"} and {"bomb", "bullet"} both
// become {"bomb", "bullet"}. Equal names stay as they are, which pairs such as human with human
// need.
Pair Sorted(std::string a, std::string b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

class ProjectSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = ReadProjectSettings();
        // The reader does not throw on a missing or malformed file but returns a value that is no
        // object. A fatal failure in SetUp also keeps gtest from running the test body on empty
        // lists.
        ASSERT_TRUE(settings.is_object()) << "assets/ProjectSettings.json does not parse";
        // A missing key falls back to an empty array, so it surfaces as a failed check in a test
        // and not as an exception here.
        for (auto& l : settings.value("layers", nlohmann::json::array()))
            layers.push_back(l.get<std::string>());
        for (auto& t : settings.value("tags", nlohmann::json::array()))
            tags.push_back(t.get<std::string>());
        for (auto& p : settings.value("ignoreCollisions", nlohmann::json::array()))
            ignored.push_back(Sorted(p.at(0).get<std::string>(), p.at(1).get<std::string>()));
    }
    // Demands exactly one match, so a name that is listed twice fails just as a missing one does.
    bool HasLayer(const std::string& n) const {
        return std::count(layers.begin(), layers.end(), n) == 1;
    }

    nlohmann::json settings;
    std::vector<std::string> layers, tags;
    std::vector<Pair> ignored;
};

TEST_F(ProjectSettingsTest, LayerTableHasThirtyTwoSlotsWithDefaultFirstAndNoDuplicateNames) {
    // Fatal, since the next line reads slot 0. Unused slots stay in the list as empty strings,
    // because a layer's number is its position.
    ASSERT_EQ(layers.size(), 32u);
    EXPECT_EQ(layers[0], "Default");
    std::set<std::string> seen;
    for (const auto& l : layers) {
        // Empty strings mark unnamed slots and may repeat, so only real names are tested for
        // duplicates.
        if (!l.empty()) {
            EXPECT_TRUE(seen.insert(l).second) << "duplicate layer " << l;
        }
    }
}

TEST_F(ProjectSettingsTest, HoldsEveryTagAndLayerTheGameNames) {
    using T = TagAndLayerHolder;
    // The constants come from the game's own holder, so renaming a tag there without changing the
    // settings file fails here, and the other way round.
    for (const char* tag : {"Untagged", "MainCamera", T::objectTag, T::bombTag, T::groundTag,
                            T::limitTag, T::teleportGate, T::notTeleport})
        EXPECT_EQ(std::count(tags.begin(), tags.end(), tag), 1) << tag;
    for (const char* layer : {"UI",
                              T::glow1LayerMask,
                              T::postProcessingLayerMask,
                              T::backGroundBuildingLayerMask,
                              T::building1LayerMask,
                              T::building2LayerMask,
                              T::shards1LayerMask,
                              T::shards2LayerMask,
                              T::bulletLayerMask,
                              T::contactWithGroundLayerMask,
                              T::groundLayerMask,
                              T::gunLayerMask,
                              T::bombLayerMask,
                              T::limitColliderLayerMask,
                              T::vehicleLayerMask,
                              T::humanLayerMask,
                              T::wormLayerMask,
                              T::decorateLayerMask,
                              T::humanInCage,
                              T::humanCage})
        EXPECT_TRUE(HasLayer(layer)) << layer;
}

TEST_F(ProjectSettingsTest, IgnoredPairsNameKnownLayersOnce) {
    std::set<Pair> seen;
    for (const auto& [a, b] : ignored) {
        EXPECT_TRUE(HasLayer(a)) << a;
        EXPECT_TRUE(HasLayer(b)) << b;
        // The pairs were sorted when they were read, so a pair listed once each way round also
        // counts as a duplicate.
        EXPECT_TRUE(seen.insert({a, b}).second) << a << " / " << b << " listed twice";
    }
}

// The two names may come in either order, since the test sorts them before the lookup.
struct PairCase {
    const char* a;
    const char* b;
    bool collide;
};

// Adds the parameter to the settings fixture, so the file is read afresh for each pair below.
class CollisionMatrixTest : public ProjectSettingsTest,
                            public ::testing::WithParamInterface<PairCase> {};

TEST_P(CollisionMatrixTest, PairCollidesAsTheGameNeeds) {
    const PairCase& c = GetParam();
    // Being in the list means the layers pass through each other, hence the negation below. For
    // human and shards1 the pair is found, isIgnored is true, and the expected collide is false.
    bool isIgnored = std::find(ignored.begin(), ignored.end(), Sorted(c.a, c.b)) != ignored.end();
    EXPECT_EQ(!isIgnored, c.collide) << c.a << " / " << c.b;
}

// Each row becomes a test of its own, so one wrong pair is reported without hiding the others. A
// new gameplay rule about two layers belongs here as a row beside its reason.
INSTANTIATE_TEST_SUITE_P(
    GameplayPairs, CollisionMatrixTest,
    ::testing::Values(
        // Blocks stack, stand on the ground and carry people.
        PairCase{"building1", "building2", true}, PairCase{"building1", "ground", true},
        PairCase{"decorate", "building1", true}, PairCase{"human", "building1", true},
        PairCase{"human", "limitCollider", true},
        // People walk through each other; debris neither trips them nor sets off bombs.
        PairCase{"human", "human", false}, PairCase{"human", "shards1", false},
        PairCase{"shards1", "bomb", false}, PairCase{"shards1", "shards1", false},
        PairCase{"shards1", "ground", true}, PairCase{"shards1", "building1", true},
        // Caged people touch only their wall (touching blocks would wake the supports
        // and open the cage); the wall holds nothing else.
        PairCase{"humanInCage", "humanCage", true}, PairCase{"humanInCage", "building1", false},
        PairCase{"humanInCage", "building2", false}, PairCase{"human", "humanCage", false},
        PairCase{"bomb", "humanCage", false}, PairCase{"humanInCage", "bomb", true},
        // Bombs of one salvo do not set each other off; they meet blocks, limits and gates.
        PairCase{"bomb", "bomb", false}, PairCase{"bomb", "building1", true},
        PairCase{"bomb", "limitCollider", true}, PairCase{"bomb", "gun", true},
        PairCase{"bullet", "bomb", false}, PairCase{"bullet", "limitCollider", false},
        PairCase{"bullet", "vehicle", true}, PairCase{"bullet", "ground", true},
        // The bunker buster's solid collider stops only at the ground and the limits.
        PairCase{"contactWithGround", "ground", true},
        PairCase{"contactWithGround", "building1", false},
        // The worm and the volcano cone rise out of the ground.
        PairCase{"worm", "ground", false}, PairCase{"worm", "building2", true},
        PairCase{"gun", "ground", false}, PairCase{"gun", "gun", false}));

}  // namespace
