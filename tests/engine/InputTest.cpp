/*
 * Drives the input system with made-up SDL events and injected touches, and checks what game code
 * sees of them. Events are fed in between frames; engine.Frame then runs a probe behaviour whose
 * Update copies the input state into a struct the test owns, and the expectations read that copy.
 * So each check goes feed, Frame, read, and every further Frame call moves time on by one frame.
 * SDL window positions have their origin at the top left, while injected positions are already in
 * the bottom-left system that game code sees.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// What game code sees of the input during one frame's Update.
struct Seen {
    bool pressed = false, held = false, released = false;
    Vec2 pointer;
    std::vector<Touch> touches;
    float pinch = 0;
};

// Samples the input inside Update, where game code would, because the one-frame states are meant
// to be read during the frame. It doesn't own the struct it writes to, which must stay alive while
// frames run.
class InputProbe : public Behaviour {
public:
    explicit InputProbe(Seen* seen) : seen_(seen) {}
    void Update() override {
        Input& in = Engine::Get().input();
        *seen_ = {
            in.PointerPressed(), in.PointerHeld(), in.PointerReleased(), in.PointerPosition(), {},
            in.PinchDelta()};
        // The assignment above gave touches an empty list, so this holds the current frame's
        // touches only and nothing piles up from earlier frames.
        for (int i = 0; i < in.TouchCount(); ++i) seen_->touches.push_back(in.GetTouch(i));
    }

private:
    Seen* seen_;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { GameObject::Create("probe")->AddComponent<InputProbe>(&seen); }
    // Returns a reference to the one shared struct, so the next call overwrites what an earlier
    // result refers to. Tests use this by calling Frame() once and then reading seen for further
    // checks on the same frame.
    const Seen& Frame() {
        engine.Frame(1 / 60.0f);
        return seen;
    }

    Engine engine;
    // Bound to the engine above, so it has to be declared after it.
    Input& input = engine.input();
    Seen seen;
};

// SDL_Event is a union, so the fields filled in must belong to the member that the type selects.
// The same holds for the helpers below. Positions are window pixels with y running down.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window size from 0 to 1.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A repeat is the further key-down the system sends while a key stays held.
SDL_Event Key(Uint32 type, SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat;
    return e;
}

// Uses the precise value so that a trackpad's part of a notch can be expressed.
SDL_Event Wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

TEST_F(InputTest, PointerPressHeldReleaseAreEachTrueInExactlyTheirFrame) {
    struct Step {
        // Runs just before the frame whose expected state stands in the same row. The rows share
        // one input, so each depends on those before it.
        std::function<void(Input&)> before;
        bool pressed, held, released;
        // The frame of the release still counts its touch; the count falls to 0 one frame later.
        int touches;
    };
    auto none = [](Input&) {};
    const Step steps[] = {
        {none, false, false, false, 0},
        {[](Input& in) { in.InjectPointerDown(10, 20); }, true, true, false, 1},
        {none, false, true, false, 1},
        {[](Input& in) { in.InjectPointerMove(30, 40); }, false, true, false, 1},
        {[](Input& in) { in.InjectPointerUp(30, 40); }, false, false, true, 1},
        {none, false, false, false, 0},
        // Down and up between two frames: a tap that frame sees whole.
        {[](Input& in) {
             in.InjectPointerDown(5, 5);
             in.InjectPointerUp(5, 5);
         },
         true, false, true, 1},
        {none, false, false, false, 0},
    };
    // For the quick tap, pressed and released are both true in one frame while held is false, so
    // code that looks only at held would miss it.
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        steps[i].before(input);
        const Seen& s = Frame();
        EXPECT_EQ(s.pressed, steps[i].pressed);
        EXPECT_EQ(s.held, steps[i].held);
        EXPECT_EQ(s.released, steps[i].released);
        EXPECT_EQ(s.touches.size(), size_t(steps[i].touches));
    }
}

TEST_F(InputTest, SdlWindowCoordinatesAreFlippedToBottomLeftOrigin) {
    input.SetScreenSize(800, 600);
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 100));
    // 600 - 100 = 500. At the edges, y 0 becomes 600 and y 600 becomes 0.
    EXPECT_EQ(Frame().pointer, Vec2(10, 500));
    input.HandleSdlEvent(MouseMotion(20, 0));
    EXPECT_EQ(Frame().pointer, Vec2(20, 600));
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 20, 600));
    EXPECT_EQ(Frame().pointer, Vec2(20, 0));

    // Fingers arrive as fractions of the window.
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    ASSERT_EQ(Frame().touches.size(), 1u);
    // 0.25 x 800 = 200 across, and (1 - 0.25) x 600 = 450 up.
    EXPECT_EQ(seen.touches[0].position, Vec2(200, 450));

    // A resized window flips about its new height.
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 400;
    resize.window.data2 = 300;
    EXPECT_TRUE(input.HandleSdlEvent(resize));
    EXPECT_EQ(input.screenWidth(), 400);
    // The same fractions now give 0.25 x 400 = 100 and 0.75 x 300 = 225. The lifted finger is
    // still listed in this frame, which is why one touch is expected.
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    input.HandleSdlEvent(MouseMotion(0, 100));
    EXPECT_EQ(Frame().touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].position, Vec2(100, 225));
    // Read a frame later, when the finger is gone: 300 - 100 = 200.
    EXPECT_EQ(Frame().pointer, Vec2(0, 200));
}

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFingers) {
    input.InjectTouch(4, 100, 100, TouchPhase::Began);
    ASSERT_EQ(Frame().touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].fingerId, 4);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen.touches[0].deltaPosition, Vec2());

    // Two moves in one frame add up to one delta from where the finger was last frame.
    input.InjectTouch(4, 105, 98, TouchPhase::Moved);
    input.InjectTouch(4, 110, 95, TouchPhase::Moved);
    input.InjectTouch(9, 300, 300, TouchPhase::Began);
    ASSERT_EQ(Frame().touches.size(), 2u);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Moved);
    // From (100, 100) to (110, 95), not just the last move's (5, -3).
    EXPECT_EQ(seen.touches[0].deltaPosition, Vec2(10, -5));
    EXPECT_EQ(seen.touches[1].phase, TouchPhase::Began);

    // With no events at all a finger that is down stays listed, but as stationary and with its
    // delta back at zero.
    Frame();
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen.touches[0].deltaPosition, Vec2());

    // A finger that lifts is still counted, with its last movement, in the frame it lifts.
    input.InjectTouch(4, 112, 95, TouchPhase::Ended);
    input.InjectTouch(9, 300, 300, TouchPhase::Canceled);
    ASSERT_EQ(Frame().touches.size(), 2u);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Ended);
    // Measured from the last position, 112 - 110 = 2, even though the finger came to rest in
    // between.
    EXPECT_EQ(seen.touches[0].deltaPosition, Vec2(2, 0));
    EXPECT_EQ(seen.touches[1].phase, TouchPhase::Canceled);
    EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(InputTest, PrimaryPointerIsTheFingerThatWentDownFirst) {
    input.InjectTouch(0, 10, 10, TouchPhase::Began);
    EXPECT_TRUE(Frame().pressed);
    input.InjectTouch(1, 500, 500, TouchPhase::Began);
    input.InjectTouch(1, 520, 500, TouchPhase::Moved);
    const Seen& s = Frame();
    EXPECT_FALSE(s.pressed);
    // The second finger's move to (520, 500) must not pull the pointer away from the first finger.
    EXPECT_EQ(s.pointer, Vec2(10, 10));

    // The first finger lifting releases the pointer though another finger stays down, and
    // that finger does not press it again.
    input.InjectTouch(0, 10, 10, TouchPhase::Ended);
    EXPECT_TRUE(Frame().released);
    EXPECT_FALSE(Frame().held);
    // Finger 1 has been down since before the release. A new finger beside it doesn't press the
    // pointer either.
    input.InjectTouch(2, 50, 50, TouchPhase::Began);
    EXPECT_FALSE(Frame().pressed);
}

TEST_F(InputTest, WindowMouseIsOneTouch) {
    input.SetScreenSize(800, 600);
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_EQ(Frame().touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Began);

    input.HandleSdlEvent(MouseMotion(130, 80));
    ASSERT_EQ(Frame().touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Moved);
    // In flipped coordinates y goes from 500 to 520, so moving up the window gives a positive
    // delta.
    EXPECT_EQ(seen.touches[0].deltaPosition, Vec2(30, 20));

    // Other buttons, and mouse events SDL makes up from fingers, are not a second touch.
    EXPECT_FALSE(input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
    // SDL marks the mouse events it makes from touches with this id. Taking them as well would
    // count one finger twice, so the handler is expected to return false for them.
    EXPECT_FALSE(input.HandleSdlEvent(
        MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    // Still the left button's touch from before; the two refused events added nothing.
    EXPECT_EQ(Frame().touches.size(), 1u);

    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 130, 80));
    ASSERT_EQ(Frame().touches.size(), 1u);
    EXPECT_EQ(seen.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen.released);

    // Moving without a button held moves the pointer only.
    input.HandleSdlEvent(MouseMotion(10, 10));
    EXPECT_TRUE(Frame().touches.empty());
    EXPECT_EQ(seen.pointer, Vec2(10, 590));
}

TEST_F(InputTest, SdlFingersGetTheirOwnIdsBesideTheMouse) {
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 123456789, 0.5f, 0.5f));
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.1f, 0.1f));
    // Touches are listed in the order they began: the mouse, then finger 123456789, then 42. The
    // checks on touches[2] below rely on this.
    ASSERT_EQ(Frame().touches.size(), 3u);
    EXPECT_NE(seen.touches[0].fingerId, seen.touches[1].fingerId);
    EXPECT_NE(seen.touches[1].fingerId, seen.touches[2].fingerId);
    EXPECT_NE(seen.touches[0].fingerId, seen.touches[2].fingerId);

    input.HandleSdlEvent(Finger(SDL_FINGERMOTION, 42, 0.2f, 0.1f));
    ASSERT_EQ(Frame().touches.size(), 3u);
    EXPECT_EQ(seen.touches[2].phase, TouchPhase::Moved);
    // No screen size is set in this test, so the result depends on the default width: a tenth of
    // it is 182, which means 1820.
    EXPECT_FLOAT_EQ(seen.touches[2].deltaPosition.x, 182);
}

TEST_F(InputTest, KeysAreDownHeldAndUpInTheirFrames) {
    bool down = false, held = false, up = false;
    struct KeyProbe : Behaviour {
        // Left unset by the constructor, so all three must be assigned before the first frame runs
        // Update.
        bool *down, *held, *up;
        void Update() override {
            // The three queries name one key in three ways, two names differing only in case and a
            // scancode, and all must agree.
            Input& in = Engine::Get().input();
            *down = in.KeyDown("Space");
            *held = in.KeyHeld(SDL_SCANCODE_SPACE);
            *up = in.KeyUp("space");
        }
    };
    auto* probe = GameObject::Create("keys")->AddComponent<KeyProbe>();
    probe->down = &down;
    probe->held = &held;
    probe->up = &up;
    auto frame = [&] {
        engine.Frame(1 / 60.0f);
        return std::vector<bool>{down, held, up};
    };

    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    EXPECT_EQ(frame(), (std::vector<bool>{true, true, false}));
    // A repeat keeps the key held but must not count as a new press.
    input.HandleSdlEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true));
    EXPECT_EQ(frame(), (std::vector<bool>{false, true, false}));
    input.HandleSdlEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    EXPECT_EQ(frame(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(frame(), (std::vector<bool>{false, false, false}));
}

// Names are matched without regard to case, aliases such as KeypadPlus work beside SDL's own
// "Keypad +", and a name nobody knows gives SDL_SCANCODE_UNKNOWN. "Plus" means the key that
// carries the equals sign, as no shift state is part of a scancode.
TEST(InputKeyNames, ResolveSdlNamesAndOurAliases) {
    struct Case {
        const char* name;
        SDL_Scancode key;
    };
    const Case cases[] = {
        {"Space", SDL_SCANCODE_SPACE},
        {"escape", SDL_SCANCODE_ESCAPE},
        {"F11", SDL_SCANCODE_F11},
        {"Plus", SDL_SCANCODE_EQUALS},
        {"Minus", SDL_SCANCODE_MINUS},
        {"KeypadPlus", SDL_SCANCODE_KP_PLUS},
        {"keypadminus", SDL_SCANCODE_KP_MINUS},
        {"Keypad +", SDL_SCANCODE_KP_PLUS},
        {"NoSuchKey", SDL_SCANCODE_UNKNOWN},
        {"", SDL_SCANCODE_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;
}

TEST_F(InputTest, WheelAndPlusMinusStandInForPinch) {
    // Expected values are multiples of this constant, so tuning it doesn't break the table.
    constexpr float step = Input::kPinchPixelsPerStep;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        float pinch;
    };
    // Unlike KeyDown, pinching counts repeats, so one press and one repeat give two steps. The
    // keys are never released between cases, yet later cases expect only their own steps: the
    // amount comes from the events of the frame, not from keys being held.
    const Case cases[] = {
        {"wheel away", {Wheel(1)}, step},
        {"wheel towards, two notches", {Wheel(-2)}, -2 * step},
        {"flipped wheel", {Wheel(1, SDL_MOUSEWHEEL_FLIPPED)}, -step},
        {"trackpad half notch", {Wheel(0.5f)}, step / 2},
        {"plus", {Key(SDL_KEYDOWN, SDL_SCANCODE_EQUALS)}, step},
        {"plus held with repeats",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS), Key(SDL_KEYDOWN, SDL_SCANCODE_KP_PLUS, true)},
         2 * step},
        {"minus", {Key(SDL_KEYDOWN, SDL_SCANCODE_MINUS)}, -step},
        {"keypad minus", {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_MINUS)}, -step},
        {"key release", {Key(SDL_KEYUP, SDL_SCANCODE_MINUS)}, 0},
        {"other key", {Key(SDL_KEYDOWN, SDL_SCANCODE_A)}, 0},
    };
    for (const Case& c : cases) {
        for (const SDL_Event& e : c.events) input.HandleSdlEvent(e);
        EXPECT_FLOAT_EQ(Frame().pinch, c.pinch) << c.what;
    }
    // No event was sent since the last case, so anything other than 0 would be left over from an
    // earlier frame.
    EXPECT_FLOAT_EQ(Frame().pinch, 0) << "pinch lasts one frame";
}

TEST_F(InputTest, TwoFingersPinchByTheirChangeOfDistance) {
    input.InjectTouch(0, 100, 100, TouchPhase::Began);
    input.InjectTouch(1, 200, 100, TouchPhase::Began);
    // Both fingers have just landed, so there is no earlier distance to compare with.
    EXPECT_FLOAT_EQ(Frame().pinch, 0);
    input.InjectTouch(0, 80, 100, TouchPhase::Moved);
    input.InjectTouch(1, 220, 100, TouchPhase::Moved);
    // The distance grows from 100 to 220 - 80 = 140, so 40. Both moves fall in one frame and count
    // together.
    EXPECT_FLOAT_EQ(Frame().pinch, 40);
    input.InjectTouch(1, 170, 100, TouchPhase::Moved);
    // 170 - 80 = 90, down from 140, gives -50.
    EXPECT_FLOAT_EQ(Frame().pinch, -50);
    // Three fingers are no pinch.
    input.InjectTouch(2, 0, 0, TouchPhase::Began);
    // With two fingers this move would have given a large pinch, so 0 shows that the third finger
    // turns it off.
    input.InjectTouch(1, 300, 100, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Frame().pinch, 0);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    std::string typed;
    struct TextProbe : Behaviour {
        std::string* out;
        void Update() override { *out = Engine::Get().input().TextTyped(); }
    };
    // The target must be set before the first frame, as Update writes through it unchecked.
    GameObject::Create("text")->AddComponent<TextProbe>()->out = &typed;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "4");
    input.HandleSdlEvent(e);
    // SDL text and injected text arriving before the same frame are joined in order of arrival.
    // The degree sign takes more than one byte in UTF-8 and has to come through whole.
    input.InjectText("5°");
    Frame();
    EXPECT_EQ(typed, "45°");
    Frame();
    EXPECT_EQ(typed, "");
}

}  // namespace
