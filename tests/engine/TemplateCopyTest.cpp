/*
 * Checks what Instantiate carries over when it copies a live object instead of a template. The
 * fixture builds a small panel from JSON, and each test changes or copies it and compares the copy
 * with the original. Object state such as name, layer, position and active flag comes from the
 * live object, while components are rebuilt from the record they were loaded with. The Linked
 * component makes this visible through a label, a reference to another object and a global count
 * of Awake calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"

using namespace engine;

namespace {

// Shared by all Linked components, so it must be reset before the step whose wake-ups are to be
// counted.
int gAwakes = 0;

class Linked : public Behaviour {
public:
    void Read(const Json& fields, TemplateContext& ctx) {
        const FieldReader r(fields, ctx);
        r.Read("label", label);
        // The JSON names an object; the reader turns that name into a reference to the object
        // itself.
        r.ReadReference("link", link);
    }
    void Awake() override { ++gAwakes; }

    std::string label;
    Ref<GameObject> link;
};

}  // namespace

// The string must match "type" in the panel's JSON. The unnamed namespace is closed around the
// macro and reopened after it.
ENGINE_REGISTER_COMPONENT(Linked, "Template Copy Test Linked")

namespace {

// A panel whose button links to the panel's icon, a sibling of the button.
const char* kPanel = R"({
    "name": "Panel", "tag": "panel",
    "components": [{"type": "Template Copy Test Linked", "label": "panel", "link": "Button"}],
    "children": [
        {"name": "Button", "position": [3, 4],
         "components": [{"type": "Template Copy Test Linked", "label": "button", "link": "Icon"}],
         "children": [{"name": "Label"}]},
        {"name": "Icon", "active": false}]})";

class TemplateCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAwakes = 0;
        panel = Instantiate(ObjectTemplate::FromJson(Json::parse(kPanel), "Ui/Panel"));
        ASSERT_NE(panel, nullptr);
    }
    Engine engine;
    GameObject* panel = nullptr;
};

TEST_F(TemplateCopyTest, ACopyRebuildsComponentsAndKeepsTheLiveObjectState) {
    GameObject* button = panel->FindInChildren("Button");
    // The live panel now differs from its template in two ways: object state and children, which
    // the copy should take over, and component changes, which it should not.
    panel->SetName("Panel (live)");
    panel->SetLocalPosition({7, 8, 0});
    panel->SetLayer(5);
    button->GetComponent<Linked>()->label = "changed at run time";
    button->SetActive(false);
    GameObject::Create("Extra", panel);
    panel->AddComponent<Linked>();

    GameObject* holder = GameObject::Create("holder");
    // Drops the wake-ups from building the original, leaving only those of the copy.
    gAwakes = 0;
    GameObject* copy = Instantiate(panel, holder);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_EQ(copy->name(), "Panel (live)");
    EXPECT_EQ(copy->tag(), "panel");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->localPosition(), (Vec3{7, 8, 0}));
    ASSERT_EQ(copy->childCount(), 3u);
    EXPECT_EQ(copy->GetChild(2)->name(), "Extra");
    EXPECT_EQ(copy->GetComponents<Linked>().size(), 1u) << "components added in code stay behind";

    GameObject* buttonCopy = copy->GetChild(0);
    EXPECT_FALSE(buttonCopy->activeSelf());
    EXPECT_EQ(buttonCopy->localPosition(), (Vec3{3, 4, 0}));
    EXPECT_EQ(buttonCopy->GetChild(0)->name(), "Label");
    EXPECT_EQ(buttonCopy->GetComponent<Linked>()->label, "button") << "rebuilt from its record";
    // The panel's component wakes; the one on the button does not, because the button was inactive
    // when copied.
    EXPECT_EQ(gAwakes, 1) << "only the active part of the copy wakes, inside Instantiate";
}

// A reference is redirected when its target is part of what is copied, and left alone otherwise.
TEST_F(TemplateCopyTest, LinksInsideTheCopyPointAtCopiesAndOthersAtTheOriginals) {
    GameObject* icon = panel->FindInChildren("Icon");
    GameObject* whole = Instantiate(panel);
    EXPECT_EQ(whole->GetComponent<Linked>()->link.get(), whole->GetChild(0));
    EXPECT_EQ(whole->GetChild(0)->GetComponent<Linked>()->link.get(), whole->GetChild(1));

    GameObject* buttonOnly = Instantiate(panel->FindInChildren("Button"));
    // The icon is the button's sibling and was not copied along, so the link still leads to the
    // original icon.
    EXPECT_EQ(buttonOnly->GetComponent<Linked>()->link.get(), icon);

    // A copy can itself be copied, with its links redirected once more.
    GameObject* copyOfCopy = Instantiate(whole);
    EXPECT_EQ(copyOfCopy->GetChild(0)->GetComponent<Linked>()->link.get(), copyOfCopy->GetChild(1));
}

TEST_F(TemplateCopyTest, PlacementArgumentsAndCopiesUnderTheOriginalItself) {
    // The panel is both source and parent here, so the new child must not be picked up while its
    // children are being copied.
    GameObject* placed = Instantiate(panel, Vec3{-2, 1, 0}, Quat::AngleZ(45), panel);
    EXPECT_EQ(placed->parent(), panel);
    EXPECT_NEAR(placed->position().x, -2, 1e-5);
    EXPECT_NEAR(placed->position().y, 1, 1e-5);
    EXPECT_NEAR(placed->eulerAngles().z, 45, 1e-3);
    EXPECT_EQ(placed->childCount(), 2u) << "the copy does not contain itself";
    // Button, Icon and the new copy.
    EXPECT_EQ(panel->childCount(), 3u);
}

TEST_F(TemplateCopyTest, ObjectsMadeInCodeCopyWithoutTheirComponentsAndSayWhy) {
    GameObject* made = GameObject::Create("made");
    // Added in code, so there is no record to rebuild it from: the copy goes without it, and a
    // warning names the object.
    made->AddComponent<Linked>();
    GameObject::Create("kid", made);
    LogCapture log;
    GameObject* copy = Instantiate(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->GetComponent<Linked>(), nullptr);
    EXPECT_TRUE(log.Contains("'made'", LogLevel::Warning));

    GameObject::Destroy(made);
    engine.Frame(1 / 60.0f);
    // The cast selects the overload that takes a live object; a null source gives a null result.
    EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

}  // namespace
