/*
 * Writes the same values to fields of several component types, and checks that a good form reads
 * alike everywhere while a bad one leaves the default and logs one error. Kinds() pairs the places
 * to write (Site) with the ways of writing (Form); the fixture's Build turns one pairing into a
 * template and instantiates it, and the site's getter reads the result back as JSON. The second
 * test builds its templates itself and checks the wording of the error. In both, the log capture
 * has to exist before the object is built, because the errors are logged during the build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A behaviour as the game writes them: it reads its fields through the one reader.
class Aimer : public Behaviour {
public:
    void Read(const Json& fields, TemplateContext& ctx) {
        const FieldReader r(fields, ctx);
        r.Read("aim", aim);
        r.Read("tint", tint);
        r.Read("speed", speed);
        r.Read("armed", armed);
        r.Read("rounds", rounds);
    }
    Vec2 aim;
    Color tint;
    // These initial values are the defaults the tests compare with: a field that is left out or
    // rejected has to leave its member untouched.
    float speed = 0;
    bool armed = false;
    int rounds = 0;
};

}  // namespace

// The quoted name is what a template gives as "type", so it must match the string in the Aimer
// rows of Kinds() and in the message cases below.
ENGINE_REGISTER_COMPONENT(Aimer, "Field Forms Aimer")

namespace {

// A braced list of plain numbers becomes a JSON array, so this gives [x, y] whichever form the
// value was written in.
Json Of(Vec2 v) {
    return {v.x, v.y};
}
Json Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// One field of one component, read back as JSON so that every kind compares alike.
struct Site {
    const char* component;
    const char* field;
    // Type-erased, so that sites of different component classes fit in one vector.
    std::function<Json(GameObject&)> value;
    // Other fields the component needs for this one to count.
    const char* also = "{}";
};

// C and the component string must name the same type: the string decides what is built, C what is
// looked up. The getter is captured by value because the Site outlives this call, and the result
// of GetComponent is dereferenced unchecked, so a site may only be asked about an object built for
// it.
template <class C, class Get>
Site At(const char* component, const char* field, Get get, const char* also = "{}") {
    return {component, field, [get](GameObject& g) { return Json(get(*g.GetComponent<C>())); },
            also};
}

// One way of writing a value; `read` is what a good form reads as, null for a bad form.
struct Form {
    const char* text;
    // Null can serve as the mark of a bad form because no good form in the table reads as null.
    Json read;
};

struct Kind {
    const char* name;
    std::vector<Site> sites;
    std::vector<Form> forms;
};

const Json kBad = nullptr;

// Every form of a kind is tried on every site of that kind, so the vector entry alone gives 4
// sites x 10 forms = 40 builds. A new site therefore has to accept all the good forms and refuse
// all the bad ones. Some bad forms are valid JSON numbers that don't fit the member: 1e300 is
// beyond a float, and 4000000000 is beyond a 32-bit int, whose largest value is 2147483647. A
// colour without alpha is expected to be opaque, and the hex pair 80 is 128, hence 128 / 255.
std::vector<Kind> Kinds() {
    return {
        {"vector",
         {At<Rigidbody2D>("Rigidbody2D", "velocity", [](auto& c) { return Of(c.velocity()); }),
          At<SpriteRenderer>(
              "SpriteRenderer", "size", [](auto& c) { return Of(c.size()); },
              R"({"drawMode": "sliced"})"),
          At<Aimer>("Field Forms Aimer", "aim", [](auto& c) { return Of(c.aim); }),
          At<RectTransform>("RectTransform", "anchoredPosition",
                            [](auto& c) { return Of(c.anchoredPosition()); })},
         {{"[1, 2]", {1, 2}},
          {R"({"x": 1, "y": 2})", {1, 2}},
          {"[1.5, -2]", {1.5, -2}},
          {"[1]", kBad},
          {"[1, 2, 3]", kBad},
          {R"({"x": 1})", kBad},
          {R"({"x": 1, "y": 2, "z": 3})", kBad},
          {"[1, \"2\"]", kBad},
          {"\"1, 2\"", kBad},
          {"[1e300, 0]", kBad}}},
        {"colour",
         {At<SpriteRenderer>("SpriteRenderer", "color", [](auto& c) { return Of(c.color()); }),
          At<Camera>("Camera", "backgroundColor", [](auto& c) { return Of(c.backgroundColor()); }),
          At<Aimer>("Field Forms Aimer", "tint", [](auto& c) { return Of(c.tint); }),
          At<Image>("Image", "color", [](auto& c) { return Of(c.color()); })},
         {{"\"#FF000080\"", {1, 0, 0, 128 / 255.0f}},
          {"\"#00FF00\"", {0, 1, 0, 1}},
          {"[1, 0, 0, 0.5]", {1, 0, 0, 0.5}},
          {"[0, 0, 1]", {0, 0, 1, 1}},
          {R"({"r": 1, "g": 0, "b": 0, "a": 0.5})", {1, 0, 0, 0.5}},
          {"\"red\"", kBad},
          {"[1, 0]", kBad},
          {"7", kBad}}},
        {"number",
         {At<Rigidbody2D>("Rigidbody2D", "gravityScale", [](auto& c) { return c.gravityScale(); }),
          At<Aimer>("Field Forms Aimer", "speed", [](auto& c) { return c.speed; }),
          At<Text>("Text", "lineSpacing", [](auto& c) { return c.lineSpacing(); })},
         {{"2.5", 2.5}, {"3", 3}, {"\"2.5\"", kBad}, {"true", kBad}, {"1e300", kBad}}},
        {"bool",
         {At<Rigidbody2D>("Rigidbody2D", "freezeRotation",
                          [](auto& c) { return c.freezeRotation(); }),
          At<SpriteRenderer>("SpriteRenderer", "flipX", [](auto& c) { return c.flipX(); }),
          At<Aimer>("Field Forms Aimer", "armed", [](auto& c) { return c.armed; }),
          At<Slider>("Slider", "wholeNumbers", [](auto& c) { return c.wholeNumbers(); })},
         {{"true", true}, {"1", kBad}, {"\"true\"", kBad}}},
        {"whole number",
         {At<SpriteRenderer>("SpriteRenderer", "sortingOrder",
                             [](auto& c) { return c.sortingOrder(); }),
          At<Aimer>("Field Forms Aimer", "rounds", [](auto& c) { return c.rounds; }),
          At<Canvas>("Canvas", "sortingOrder", [](auto& c) { return c.sortingOrder(); })},
         {{"7", 7}, {"-3", -3}, {"7.5", kBad}, {"\"7\"", kBad}, {"4000000000", kBad}}},
    };
}

class FieldFormsTest : public ::testing::Test {
protected:
    // Builds Root/Holder with the one component, inactive so that nothing runs yet.
    GameObject* Build(const Site& site, const char* text) {
        // Starts from the extra fields, then adds the type and the field under test. For the
        // sprite size this gives {"drawMode": "sliced", "type": "SpriteRenderer", "size": [1, 2]}.
        Json fields = Json::parse(site.also);
        fields["type"] = site.component;
        // With null text the field is left out altogether, which is how a caller gets the default
        // value.
        if (text) fields[site.field] = Json::parse(text);
        // The inner braces around fields, and around holder below, make lists of one element.
        Json holder = {{"name", "Holder"}, {"active", false}, {"components", {fields}}};
        Json tree = {{"name", "Root"}, {"children", {holder}}};
        GameObject* root = Instantiate(ObjectTemplate::FromJson(tree, "Test/Fields"));
        // Holder is Root's only child. A failed instantiation is passed on as null, so callers
        // check before reading.
        return root ? root->GetChild(0) : nullptr;
    }

    Engine engine;
};

TEST_F(FieldFormsTest, EveryFormReadsTheSameOnEveryKindOfComponent) {
    for (const Kind& kind : Kinds()) {
        for (const Site& site : kind.sites) {
            // The default is read from a real component instead of being written into the table,
            // so a changed default needs no edit here.
            GameObject* plain = Build(site, nullptr);
            ASSERT_NE(plain, nullptr) << site.component;
            const Json defaultValue = site.value(*plain);
            for (const Form& form : kind.forms) {
                SCOPED_TRACE(std::string(site.component) + "." + site.field + " = " + form.text);
                // A new capture for each form, so that errors from earlier forms don't enter its
                // count.
                LogCapture log;
                GameObject* g = Build(site, form.text);
                ASSERT_NE(g, nullptr);
                const Json got = site.value(*g);
                if (form.read.is_null()) {
                    // Covers partly good values too: [1, "2"] must not leave x at 1 with y at its
                    // default.
                    EXPECT_EQ(got, defaultValue) << "a bad " << kind.name << " keeps the default";
                    EXPECT_EQ(log.Count(LogLevel::Error), 1);
                    continue;
                }
                EXPECT_EQ(log.Count(LogLevel::Error), 0);
                // Stops before the loop below could index past the shorter array. A plain number
                // or bool has size 1 on both sides and passes.
                ASSERT_EQ(got.size(), form.read.size());
                if (got.is_array()) {
                    for (size_t i = 0; i < got.size(); ++i)
                        EXPECT_NEAR(got[i].get<double>(), form.read[i].get<double>(), 1e-6);
                } else {
                    // Exact comparison works for numbers because 2.5 and 3 survive a float
                    // unchanged, and JSON 3.0 equals 3. A form such as 0.1 would come back
                    // slightly different and fail here.
                    EXPECT_EQ(got, form.read);
                }
            }
        }
    }
}

TEST_F(FieldFormsTest, ABadFieldIsReportedWithItsTemplateObjectComponentAndField) {
    struct Case {
        const char* component;
        const char* fields;
        // Only a part of the message, searched for with find, so a case can stop before the
        // wording that doesn't matter to it.
        const char* message;
    };
    // Each entry must contain exactly one mistake, since the loop demands exactly one error.
    // Nested fields are named by their path with list indexes from 0: in the bursts case the empty
    // first burst is accepted and the second is reported as bursts[1].
    const Case cases[] = {
        {"Rigidbody2D", R"({"velocity": "fast"})",
         "component 'Rigidbody2D': field 'velocity' should be [x, y], not \"fast\""},
        {"Rigidbody2D", R"({"bodyType": "floating"})",
         "field 'bodyType' should be one of dynamic, kinematic, static, not \"floating\""},
        {"Rigidbody2D", R"({"mass": -1})", "field 'mass' should be a positive number, not -1"},
        {"SpriteRenderer", R"({"color": "red"})",
         "component 'SpriteRenderer': field 'color' should be a colour, not \"red\""},
        {"Text", R"({"alignment": "Middle"})",
         "component 'Text': field 'alignment' should be one of"},
        {"ParticleSystem", R"({"emission": {"rateOverTime": "many"}})",
         "component 'ParticleSystem': field 'emission.rateOverTime' should be a number"},
        {"ParticleSystem", R"({"emission": {"bursts": [{}, {"count": "x"}]}})",
         "field 'emission.bursts[1].count' should be a number or [min, max]"},
        {"FixedJoint2D", R"({"connectedBody": "Nowhere"})",
         "component 'FixedJoint2D': field 'connectedBody' names 'Nowhere', which is not in the "
         "template"},
        {"FixedJoint2D", R"({"connectedBody": ""})",
         "field 'connectedBody' names 'Root', which has no Rigidbody2D"},
        {"Field Forms Aimer", R"({"rounds": 2.5})",
         "component 'Field Forms Aimer': field 'rounds' should be a whole number, not 2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Json fields = Json::parse(c.fields);
        fields["type"] = c.component;
        Json holder = {{"name", "Holder"}, {"active", false}, {"components", {fields}}};
        Json tree = {{"name", "Root"}, {"children", {holder}}};
        LogCapture log;
        // A bad field is reported but doesn't stop the object from being built.
        ASSERT_NE(Instantiate(ObjectTemplate::FromJson(tree, "Test/Fields")), nullptr);
        // Has to be an ASSERT: with no entries, back() on the next line would be undefined.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& message = log.Entries().back().message;
        EXPECT_NE(message.find("template 'Test/Fields', object 'Root/Holder', component '"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

}  // namespace
