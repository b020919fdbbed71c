/*
 * Runs the helpers for UI clicks and button cloning against a real canvas, with touches injected
 * and frames stepped by hand. The fixture's one button is both the target of the touches and the
 * source of the clone. Each injected touch is checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/HelperFuction.h"

using engine::Button;
using engine::Canvas;
using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Instantiate;
using engine::ObjectTemplate;
using engine::RectTransform;
using engine::TouchPhase;

namespace {

// A 200 x 100 button in the middle of a 1820 x 1080 screen, pressed through the real input.
class HelperFuctionUiTest : public ::testing::Test {
protected:
    HelperFuctionUiTest() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform::Of(*canvas);
        // Built from data, as interface buttons are, so that it can be copied.
        auto tree = nlohmann::json::parse(R"({"name": "PlayButton", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image"}, {"type": "Button"}]})");
        button = Instantiate(ObjectTemplate::FromJson(tree, "test"), canvas);
        engine.Frame(1 / 60.0f);
    }
    // Declared before button and built before the constructor body runs, which already creates
    // objects and steps a frame.
    Engine engine;
    GameObject* button = nullptr;
};

TEST_F(HelperFuctionUiTest, ClickOverUiNeedsExactlyOneTouchOverAControl) {
    Input& input = engine.input();
    // The button spans x 810 to 1010 and y 490 to 590, so (910, 540) is its centre and (100, 100)
    // lies outside it.
    input.InjectTouch(1, 910, 540, TouchPhase::Began);
    engine.Frame(1 / 60.0f);
    EXPECT_TRUE(HelperFuction::isClickOverUI());

    input.InjectTouch(2, 100, 100, TouchPhase::Began);  // a second finger: a pinch, not a click
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(HelperFuction::isClickOverUI());
    // Both fingers must be gone before the last case; otherwise its false could come from the
    // number of touches rather than from the place.
    input.InjectTouch(1, 910, 540, TouchPhase::Ended);
    input.InjectTouch(2, 100, 100, TouchPhase::Ended);
    engine.Frame(1 / 60.0f);
    engine.Frame(1 / 60.0f);

    input.InjectTouch(3, 100, 100, TouchPhase::Began);  // over the world
    engine.Frame(1 / 60.0f);
    EXPECT_FALSE(HelperFuction::isClickOverUI());
}

TEST_F(HelperFuctionUiTest, CloneButtonCopiesSizeAndPlaceButNotTheBindings) {
    int clicks = 0;
    button->GetComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    GameObject* holder = GameObject::Create("Holder", button->parent());
    RectTransform& holderRect = RectTransform::Of(*holder);
    // Unlike the button's 200 x 100, so a copy that took its size from the new parent would fail.
    holderRect.SetSizeDelta({50, 50});
    Button* copy = HelperFuction::CloneButton(button->GetComponent<Button>(), holder);
    ASSERT_NE(copy, nullptr);
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(copy->gameObject()->parent(), holder);
    EXPECT_NEAR(RectTransform::Of(*copy->gameObject()).size().x, 200, 0.01);
    EXPECT_NEAR(RectTransform::Of(*copy->gameObject()).size().y, 100, 0.01);
    EXPECT_NEAR(copy->gameObject()->position().x, button->position().x, 0.01);
    // Fires the copy's own listeners; the counter would rise if the source's binding had been
    // carried over.
    copy->Invoke();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
