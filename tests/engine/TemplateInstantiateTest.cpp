/*
 * Turns JSON templates into trees of game objects and checks the names, placement, component
 * fields, bases, wake order and log lines that result. Two small components are registered so that
 * template text can ask for them; one keeps what it was given in public fields and adds its wake
 * calls to the shared list gCalls. Before a test runs, the fixture points the asset root at a
 * scratch directory, clears the resource cache and names two layers, and afterwards it undoes
 * this. A test then writes JSON under that root and instantiates it by path, or builds a template
 * straight from a Json value with a name of its own. The parameterised part breaks one thing at a
 * time and expects one error while the rest is still built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "tests/engine/data/ScratchDir.h"

using namespace engine;

namespace {

// In call order across all probes. A global outlives a single test, so SetUp has to empty it or
// the exact comparisons would see old entries.
std::vector<std::string> gCalls;

// Keeps both the values read and what was visible during Awake, so a test can tell a value set
// before Awake from one that only arrived later.
class Probe : public Behaviour {
public:
    void Read(const Json& fields, TemplateContext& ctx) {
        const FieldReader r(fields, ctx);
        r.Read("health", health);
        r.Read("speed", speed);
        r.Read("label", label);
        r.Read("tint", tint);
        r.ReadMask("hits", hits);
        // The text is a path such as "Lid/Handle" that leads to another object of the tree.
        // Nothing here looks at the result; its first use is in Awake.
        r.ReadReference("target", target);
    }
    void Awake() override {
        gCalls.push_back(gameObject()->name() + ".Awake");
        // World position, so the parent's placement is included.
        positionAtAwake = gameObject()->position();
        targetAtAwake = target.get();
    }
    void OnEnable() override { gCalls.push_back(gameObject()->name() + ".OnEnable"); }

    int health = 0;
    float speed = 0;
    std::string label;
    Color tint;
    // With all bits set the default can't be mistaken for a mask that was read, such as 6.
    int hits = -1;
    Ref<GameObject> target;
    Vec3 positionAtAwake;
    GameObject* targetAtAwake = nullptr;
};

// A component whose reader gives up half-way, as one reading a missing key with at() would.
class Thrower : public Component {
public:
    // at() throws when the key is absent, so an entry holding only a "type" fails inside Read. The
    // bad-data rows use this to put a throwing component ahead of a good one.
    void Read(const Json& fields, TemplateContext&) { fields.at("required").get<int>(); }
};

}  // namespace

// The string is what a template writes under "type"; the class name plays no part in the JSON, so
// the two spellings must be kept in step by hand.
ENGINE_REGISTER_COMPONENT(Probe, "Template Test Probe")
ENGINE_REGISTER_COMPONENT(Thrower, "Template Test Thrower")

namespace {

using Calls = std::vector<std::string>;

// One tree with many spellings: a layer by name and by number, a rotation as one number and as
// three, a scale of two parts, a child without a name and a reference to a grandchild. Several
// tests rely on its exact shape and on its position (1, 2, 3), so a change here moves their
// expectations too.
const char* kCrate = R"({
    "tag": "bomb", "layer": "building1", "position": [1, 2, 3], "rotation": 30, "scale": [2, 2],
    "components": [{"type": "Template Test Probe", "health": 40, "speed": 1.5, "label": "crate",
                    "tint": "#FF0000", "target": "Lid/Handle"}],
    "children": [
        {"name": "Lid", "layer": 2, "rotation": [0, 90, 45],
         "components": [{"type": "Template Test Probe"}],
         "children": [{"name": "Handle", "components": [{"type": "Template Test Probe"}]}]},
        {"components": [{"type": "Template Test Probe", "label": "unnamed"}]}
    ]})";

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Must be read before Set replaces it, or TearDown would have nothing to go back to.
        previousRoot_ = AssetRoot::Get();
        AssetRoot::Set(dir / "assets");
        // Templates are asked for by path, so one cached under a different root could stand in for
        // the file this test writes.
        Resources::ClearCache();
        Layers::Reset();
        Layers::SetName(1, "building1");
        Layers::SetName(2, "human");
        Asset("Things/Crate.json", kCrate);
    }
    void TearDown() override {
        AssetRoot::Set(previousRoot_);
        Resources::ClearCache();
        Layers::Reset();
    }
    // The path carries its extension here but not where it is used: "Things/Crate.json" is asked
    // for as "Things/Crate", both in Instantiate and in "base".
    void Asset(const std::string& relative, const std::string& text) {
        dir.Write("assets/" + relative, text);
    }
    // Direct children only, in sibling order, so Handle doesn't appear for the crate.
    static std::vector<std::string> ChildNames(GameObject* g) {
        std::vector<std::string> names;
        for (size_t i = 0; i < g->childCount(); ++i) names.push_back(g->GetChild(i)->name());
        return names;
    }

    // Members are destroyed in reverse order, so the engine goes first, while the directory object
    // still exists.
    ScratchDir dir;
    Engine engine;

private:
    std::string previousRoot_;
};

TEST_F(TemplateTest, BuildsTheTreeWithItsFieldsAndRegisteredComponents) {
    GameObject* crate = Instantiate("Things/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate") << "a template root is named after its file";
    EXPECT_EQ(crate->tag(), "bomb");
    EXPECT_EQ(crate->layer(), 1);
    EXPECT_EQ(crate->localPosition(), (Vec3{1, 2, 3}));
    // A lone number is a turn about z in degrees; the tolerance allows for rounding.
    EXPECT_NEAR(crate->localEulerAngles().z, 30, 1e-4);
    // Two numbers fill x and y. The z left out of a scale becomes 1, while for a position it
    // becomes 0.
    EXPECT_EQ(crate->localScale(), (Vec3{2, 2, 1}));
    // The second child gives no name and gets "GameObject".
    EXPECT_EQ(ChildNames(crate), (std::vector<std::string>{"Lid", "GameObject"}));

    auto* probe = crate->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->health, 40);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->label, "crate");
    EXPECT_EQ(probe->tint, Color::Red());
    EXPECT_EQ(probe->target.get(), crate->FindInChildren("Handle"));

    GameObject* lid = crate->GetChild(0);
    EXPECT_EQ(lid->layer(), 2);
    // Compared exactly, so the expected quaternion has to be normalised as well.
    EXPECT_EQ(lid->localRotation(), Quat::Euler(0, 90, 45).Normalized());
    EXPECT_EQ(lid->GetChild(0)->name(), "Handle");
    EXPECT_EQ(crate->GetChild(1)->GetComponent<Probe>()->label, "unnamed");
}

TEST_F(TemplateTest, ALayerMaskIsAListOfLayerNames) {
    // A braced list turns into a JSON object only if each element is a pair that starts with a
    // string. {"human", "building1"} holds plain strings and therefore stays an array.
    Json tree = {
        {"name", "Root"},
        {"components", {{{"type", "Template Test Probe"}, {"hits", {"human", "building1"}}}}}};
    GameObject* root = Instantiate(ObjectTemplate::FromJson(tree, "Test/Mask"));
    ASSERT_NE(root, nullptr);
    // Layers 1 and 2 give 2 | 4 = 6; the list names them in the opposite order, which makes no
    // difference to a mask.
    EXPECT_EQ(root->GetComponent<Probe>()->hits, (1 << 1) | (1 << 2));
}

TEST_F(TemplateTest, ABaseIsOverriddenFieldByField) {
    // Two components of one type, so type alone can't say which of them an override is meant for;
    // their order has to.
    Asset("Blocks/Wall.json", R"({
        "tag": "ground", "position": [0, 5],
        "components": [{"type": "Template Test Probe", "health": 100, "label": "wall"},
                       {"type": "Template Test Probe", "health": 1}],
        "children": [{"name": "Crack", "tag": "crack", "position": [1, 0]}, {"name": "Dust"}]})");
    // Components pair up in order: the first gets health 50 and keeps "wall", the second keeps
    // health 1 and gains "second", the third has no partner and is appended. Children pair up by
    // name: Crack gets the tag "deep" but keeps (1, 0), Dust is inherited and Vines goes last.
    Asset("Blocks/RedWall.json", R"({
        "base": "Blocks/Wall", "position": [0, 6],
        "components": [{"type": "Template Test Probe", "health": 50},
                       {"type": "Template Test Probe", "label": "second"},
                       {"type": "Template Test Probe", "label": "third"}],
        "children": [{"name": "Crack", "tag": "deep"}, {"name": "Vines"}]})");
    // Two steps of inheritance: the position comes from RedWall, the first probe's label from
    // Wall.
    Asset("Blocks/DarkRedWall.json", R"({"base": "Blocks/RedWall", "tag": "limit"})");

    GameObject* wall = Instantiate("Blocks/RedWall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->name(), "RedWall");
    EXPECT_EQ(wall->tag(), "ground");
    EXPECT_EQ(wall->localPosition(), (Vec3{0, 6, 0}));
    auto probes = wall->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->health, 50);
    EXPECT_EQ(probes[0]->label, "wall");
    EXPECT_EQ(probes[1]->health, 1);
    EXPECT_EQ(probes[1]->label, "second");
    EXPECT_EQ(probes[2]->label, "third");
    EXPECT_EQ(ChildNames(wall), (std::vector<std::string>{"Crack", "Dust", "Vines"}));
    EXPECT_EQ(wall->GetChild(0)->tag(), "deep");
    EXPECT_EQ(wall->GetChild(0)->localPosition(), (Vec3{1, 0, 0}));

    GameObject* dark = Instantiate("Blocks/DarkRedWall");
    EXPECT_EQ(dark->tag(), "limit");
    EXPECT_EQ(dark->localPosition(), (Vec3{0, 6, 0}));
    EXPECT_EQ(dark->GetComponents<Probe>()[0]->label, "wall");
}

TEST_F(TemplateTest, AnyObjectMayNameABase) {
    // The first child has no name of its own and takes "Crate" from the last part of its base's
    // path.
    Asset("Street.json", R"({"children": [{"base": "Things/Crate", "position": [10, 0]},
                                          {"base": "Things/Crate", "name": "Second"}]})");
    GameObject* street = Instantiate("Street");
    ASSERT_EQ(ChildNames(street), (std::vector<std::string>{"Crate", "Second"}));
    GameObject* crate = street->GetChild(0);
    EXPECT_EQ(crate->localPosition(), (Vec3{10, 0, 0}));
    EXPECT_EQ(crate->tag(), "bomb");
    // Two crates mean two Handles under the street, so the path has to be followed from the crate
    // that inherited it, not from the root.
    EXPECT_EQ(crate->GetComponent<Probe>()->target.get(), crate->FindInChildren("Handle"));
}

TEST_F(TemplateTest, BaseCyclesAndMissingBasesAreReportedNotFollowed) {
    Asset("Loop/A.json", R"({"base": "Loop/B", "tag": "a"})");
    Asset("Loop/B.json", R"({"base": "Loop/A"})");
    Asset("Orphan.json", R"({"base": "Gone/Parent", "tag": "orphan"})");
    // Created before the calls whose errors it has to catch.
    LogCapture log;
    GameObject* a = Instantiate("Loop/A");
    ASSERT_NE(a, nullptr);
    // Cutting the loop costs only what would have been inherited; the object's own fields remain.
    EXPECT_EQ(a->tag(), "a");
    EXPECT_TRUE(log.Contains("'Loop/A' is its own base", LogLevel::Error));

    GameObject* orphan = Instantiate("Orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->tag(), "orphan");
    EXPECT_TRUE(log.Contains("base template 'Gone/Parent' is not available", LogLevel::Error));
}

TEST_F(TemplateTest, PlacementArgumentsApplyBeforeAwake) {
    GameObject* holder = GameObject::Create("holder");
    holder->SetPosition({100, 0, 0});

    // The arguments are world values: with the holder at x = 100 the crate still stands at x = 5,
    // which is -95 locally. They replace the template's own (1, 2, 3).
    GameObject* placed = Instantiate("Things/Crate", Vec3{5, 6, 0}, Quat::AngleZ(90), holder);
    EXPECT_EQ(placed->parent(), holder);
    EXPECT_EQ(placed->GetComponent<Probe>()->positionAtAwake, (Vec3{5, 6, 0}));
    EXPECT_NEAR(placed->eulerAngles().z, 90, 1e-3);

    GameObject* local = Instantiate("Things/Crate", holder);
    EXPECT_EQ(local->GetComponent<Probe>()->positionAtAwake, (Vec3{101, 2, 3}))
        << "without placement arguments the template's placement is local to the parent";
}

TEST_F(TemplateTest, AnActiveTreeWakesParentFirstWithItsReferencesWired) {
    GameObject* crate = Instantiate("Things/Crate");
    // Depth first, and an object finishes both calls before its children begin. Handle, a
    // grandchild, therefore comes ahead of the crate's second child.
    EXPECT_EQ(gCalls,
              (Calls{"Crate.Awake", "Crate.OnEnable", "Lid.Awake", "Lid.OnEnable", "Handle.Awake",
                     "Handle.OnEnable", "GameObject.Awake", "GameObject.OnEnable"}));
    // Handle has not woken when the crate's Awake runs, yet it must already exist and be wired.
    EXPECT_EQ(crate->GetComponent<Probe>()->targetAtAwake, crate->FindInChildren("Handle"));
}

TEST_F(TemplateTest, AnInactiveTreeWakesOnlyWhenActivated) {
    Asset("Sleeper.json", R"({"active": false, "components": [{"type": "Template Test Probe"}],
        "children": [{"name": "Kid", "components": [{"type": "Template Test Probe"}]},
                     {"name": "Off", "active": false,
                      "components": [{"type": "Template Test Probe"}]}]})");
    GameObject* sleeper = Instantiate("Sleeper");
    EXPECT_TRUE(gCalls.empty());
    sleeper->SetActive(true);
    // Off carries its own inactive flag, so waking its parent leaves it asleep.
    EXPECT_EQ(gCalls, (Calls{"Sleeper.Awake", "Sleeper.OnEnable", "Kid.Awake", "Kid.OnEnable"}));

    gCalls.clear();
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    Instantiate("Things/Crate", shelf);
    EXPECT_TRUE(gCalls.empty()) << "an inactive parent keeps the new tree asleep";
    shelf->SetActive(true);
    EXPECT_EQ(gCalls.front(), "Crate.Awake");
}

TEST_F(TemplateTest, AMissingTemplateIsNullWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(Instantiate("Blocks/Unknown"), nullptr);
    EXPECT_EQ(Instantiate("Blocks/Unknown", Vec3{}, Quat{}), nullptr);
    // Two failed calls through different overloads, but the path is reported once.
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Blocks/Unknown", LogLevel::Warning));
    // A failed call leaves no half-built object behind.
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// The two field texts are parsed without a check, so a row with nothing to merge says "{}"; only
// firstComponent may be null.
struct BadCase {
    const char* childFields;     // merged into the object "Child"
    const char* probeFields;     // merged into its probe, which reads speed 2
    const char* firstComponent;  // listed before the probe when set
    const char* problem;         // expected in the log line
};

class BadTemplateDataTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateDataTest, IsReportedWithTemplateAndObjectAndTheRestIsBuilt) {
    const BadCase& c = GetParam();
    // The speed is the witness: a good value beside the bad one. Probe reads health before speed,
    // so with "health": "lots" a speed of 2 also shows that one bad field doesn't end the read.
    Json probe = {{"type", "Template Test Probe"}, {"speed", 2}};
    probe.update(Json::parse(c.probeFields));
    Json child = {{"name", "Child"}};
    child.update(Json::parse(c.childFields));
    // Assigned after the merge, so a "components" key in childFields would be overwritten; a row
    // has to use firstComponent.
    child["components"] = Json::array();
    if (c.firstComponent) child["components"].push_back(Json::parse(c.firstComponent));
    child["components"].push_back(probe);
    Json tree = {{"name", "Root"}, {"children", {child}}};

    LogCapture log;
    GameObject* root = Instantiate(ObjectTemplate::FromJson(tree, "Test/Bad"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1u);
    auto* built = root->GetChild(0)->GetComponent<Probe>();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->speed, 2.0f);
    // Exactly one, so a fault may not set off follow-on errors. It has to be an ASSERT because the
    // message below reads Entries()[0].
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("template 'Test/Bad', object 'Root/Child'", LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.problem, LogLevel::Error)) << log.Entries()[0].message;
}

// Rows go from the object's own fields, through components listed ahead of the probe, to fields of
// the probe itself.
INSTANTIATE_TEST_SUITE_P(
    Template, BadTemplateDataTest,
    ::testing::Values(
        BadCase{R"({"colour": 1})", "{}", nullptr, "unknown field 'colour'"},
        BadCase{R"({"layer": "nowhere"})", "{}", nullptr, "unknown layer \"nowhere\""},
        BadCase{R"({"layer": 40})", "{}", nullptr, "unknown layer 40"},
        BadCase{R"({"tag": 7})", "{}", nullptr, "field 'tag' should be a string"},
        BadCase{R"({"active": "yes"})", "{}", nullptr, "field 'active' should be true or false"},
        BadCase{R"({"position": [1]})", "{}", nullptr, "field 'position'"},
        BadCase{R"({"rotation": "up"})", "{}", nullptr, "field 'rotation'"},
        BadCase{R"({"scale": "big"})", "{}", nullptr, "field 'scale'"},
        BadCase{R"({"children": 3})", "{}", nullptr, "field 'children' should be a list"},
        BadCase{"{}", "{}", R"({"type": "NoSuchThing"})", "unknown component type 'NoSuchThing'"},
        BadCase{"{}", "{}", R"({"health": 3})", "should be an object with a \"type\""},
        BadCase{"{}", "{}", R"({"type": "Template Test Thrower"})",
                "component 'Template Test Thrower'"},
        BadCase{"{}", R"({"health": "lots"})", nullptr, "field 'health' should be a whole number"},
        BadCase{"{}", R"({"speed": 2, "tint": [1, 0]})", nullptr, "field 'tint'"},
        BadCase{"{}", R"({"target": "Nope"})", nullptr, "field 'target' names 'Nope'"},
        BadCase{"{}", R"({"hits": "human"})", nullptr,
                "field 'hits' should be a mask or a list of layer names"},
        BadCase{"{}", R"({"hits": ["human", "sky"]})", nullptr,
                "field 'hits': \"sky\" is not a layer name"}));

}  // namespace
