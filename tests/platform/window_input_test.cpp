// SDL events turned into engine touches and keys, checked through what game code reads after a step.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "platform/sdl_input.hpp"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
using vexaroo::platform::DesktopAction;
using vexaroo::platform::SdlInput;

// The default device id stands for a real mouse; passing SDL_TOUCH_MOUSEID marks an event that SDL
// made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: (0.5, 0.25) in a 540 by 960
// window is 270 across and 240 down. The default device differs from SDL_MOUSE_TOUCHID, which
// marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Each test feeds events to Translate, calls Step, then reads the world's input. The world is
// declared before the SdlInput because the latter is built from the world's input and must be
// destroyed first.
class SdlInputTest : public ::testing::Test {
protected:
    engine::World world;
    SdlInput input{world.input()};

    // Window and drawable have the same size, so one window unit is one pixel unless a test sets
    // other sizes.
    void SetUp() override { input.SetWindowSize(540, 960, 540, 960); }
    const engine::Input& Step(float dt = 1.0f / 60) {
        // Update comes before the world's step so that the step already sees the events translated
        // since the last one. Both get the same dt, which also sets how far a held key moves the
        // virtual drag.
        input.Update(dt);
        world.Step(dt);
        return world.input();
    }
    void ExpectOneTouch(TouchPhase phase, Vector2 at) {
        const engine::Input& in = world.input();
        // A failed assertion leaves this helper alone, not the calling test; it guards the
        // GetTouch calls below.
        ASSERT_EQ(in.touchCount(), 1);
        EXPECT_EQ(in.GetTouch(0).phase, phase);
        EXPECT_FLOAT_EQ(in.GetTouch(0).position.x, at.x);
        EXPECT_FLOAT_EQ(in.GetTouch(0).position.y, at.y);
    }
};

TEST_F(SdlInputTest, MouseDragIsOneTouchThatBeginsMovesAndEndsInScreenPixels) {
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Step();
    // Half a pixel is added to reach the centre and y is flipped: 100 + 0.5 = 100.5 and 960 -
    // 200.5 = 759.5.
    ExpectOneTouch(TouchPhase::Began, {100.5f, 759.5f});  // bottom-left origin, pixel centres

    // Two motions within one step merge into one move. The delta runs from the last step's
    // position, so x is 300 - 100 = 200, and 50 down the window is -50 with y pointing up.
    input.Translate(Mouse(SDL_MOUSEMOTION, 200, 220));
    input.Translate(Mouse(SDL_MOUSEMOTION, 300, 250));
    Step();
    ExpectOneTouch(TouchPhase::Moved, {300.5f, 709.5f});
    EXPECT_FLOAT_EQ(world.input().GetTouch(0).deltaPosition.x, 200.0f);
    EXPECT_FLOAT_EQ(world.input().GetTouch(0).deltaPosition.y, -50.0f);

    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 300, 250));
    Step();
    ExpectOneTouch(TouchPhase::Ended, {300.5f, 709.5f});
    // The ended touch is reported for one step and is gone in the next.
    EXPECT_EQ(Step().touchCount(), 0);
}

TEST_F(SdlInputTest, WindowPointsMapOntoTheDrawablesPixels) {
    struct Case {
        int windowW, windowH, pixelW, pixelH, x, y;
        Vector2 expected;
    };
    // The last row has two pixels to a window unit. The half is added before scaling: 100.5 * 2 =
    // 201 and 960 - 200.5 * 2 = 559.
    for (const Case& c : {Case{540, 960, 540, 960, 0, 0, {0.5f, 959.5f}},
                          Case{540, 960, 540, 960, 539, 959, {539.5f, 0.5f}},
                          Case{270, 480, 540, 960, 100, 200, {201.0f, 559.0f}}}) {
        input.SetWindowSize(c.windowW, c.windowH, c.pixelW, c.pixelH);
        const Vector2 p = input.WindowToScreen(static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.windowW << " " << c.x;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.windowH << " " << c.y;
        // SetWindowSize also passes the screen size on to the engine, in drawable pixels and not
        // in window units.
        EXPECT_EQ(world.input().screenWidth(), c.pixelW);
        EXPECT_EQ(world.input().screenHeight(), c.pixelH);
    }
}

TEST_F(SdlInputTest, TouchThatSdlAlsoReportsAsMouseCountsOnce) {
    input.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // The copy carries the same point, but as a mouse position it would come out at (270.5,
    // 719.5). The exact values expected below therefore also show that the finger's event was the
    // one used.
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
    Step();
    ExpectOneTouch(TouchPhase::Began, {270.0f, 720.0f});

    input.Translate(Finger(SDL_FINGERMOTION, 7, 0.75f, 0.25f));
    input.Translate(Mouse(SDL_MOUSEMOTION, 405, 240, SDL_TOUCH_MOUSEID));
    Step();
    ExpectOneTouch(TouchPhase::Moved, {405.0f, 720.0f});

    input.Translate(Finger(SDL_FINGERUP, 7, 0.75f, 0.25f));
    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 405, 240, SDL_TOUCH_MOUSEID));
    Step();
    ExpectOneTouch(TouchPhase::Ended, {405.0f, 720.0f});
    EXPECT_EQ(Step().touchCount(), 0);
    // The copied press must not leave the left button held either.
    EXPECT_FALSE(world.input().GetMouseButton(engine::mouse::kLeft));
}

TEST_F(SdlInputTest, OnlyTheFirstPointerSteersUntilItLifts) {
    input.Translate(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.Translate(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));         // a second finger
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));             // and a real mouse
    input.Translate(Finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f, SDL_MOUSE_TOUCHID));  // SDL's mouse-made touch
    Step();
    ExpectOneTouch(TouchPhase::Began, {270.0f, 480.0f});

    // Neither of these pointers owns the touch, so their motion leaves it stationary instead of
    // making it jump.
    input.Translate(Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f));
    input.Translate(Mouse(SDL_MOUSEMOTION, 500, 900));
    Step();
    ExpectOneTouch(TouchPhase::Stationary, {270.0f, 480.0f});

    input.Translate(Mouse(SDL_MOUSEBUTTONUP, 500, 900));  // not the one steering: nothing ends
    input.Translate(Finger(SDL_FINGERUP, 2, 0.9f, 0.9f));
    Step();
    ExpectOneTouch(TouchPhase::Stationary, {270.0f, 480.0f});

    input.Translate(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Step();
    ExpectOneTouch(TouchPhase::Ended, {270.0f, 480.0f});

    // The second finger was ignored while the first was down, and pressing anew makes it the
    // owner: 0.25 * 540 = 135.
    input.Translate(Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f));  // now another finger may take over
    Step();
    ExpectOneTouch(TouchPhase::Began, {135.0f, 480.0f});
}

TEST_F(SdlInputTest, HeldArrowSteersAVirtualDragFromTheScreenCentre) {
    // The first step places the touch at the centre without moving it; the travel starts with the
    // next step.
    input.Translate(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Step();
    ExpectOneTouch(TouchPhase::Began, {270.0f, 480.0f});
    EXPECT_TRUE(world.input().GetKeyDown(KeyCode::Right));

    // A key repeat neither restarts the drag nor adds to it. The distance comes from the step's
    // length: speed times the 540 pixel width times 0.25 s.
    input.Translate(Key(SDL_KEYDOWN, SDLK_RIGHT, /*repeat=*/true));
    Step(0.25f);
    ExpectOneTouch(TouchPhase::Moved, {270.0f + SdlInput::kArrowSteerSpeed * 540 * 0.25f, 480.0f});

    input.SetSteeringSensitivity(2.0f);
    // Both changes fall between two steps, so the drag turns round and goes on instead of ending.
    // Twice the sensitivity for half the time, 2 * 0.125 = 0.25, undoes the earlier move exactly.
    input.Translate(Key(SDL_KEYUP, SDLK_RIGHT));
    input.Translate(Key(SDL_KEYDOWN, SDLK_LEFT));
    Step(0.125f);  // back left, twice as fast: where it started
    ExpectOneTouch(TouchPhase::Moved, {270.0f, 480.0f});

    // With no arrow left held, the touch ends where it stands.
    input.Translate(Key(SDL_KEYUP, SDLK_LEFT));
    Step();
    ExpectOneTouch(TouchPhase::Ended, {270.0f, 480.0f});
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::Left));
}

TEST_F(SdlInputTest, DesktopKeysReachTheGameAndTheirHooks) {
    struct Case {
        SDL_Keycode key;
        KeyCode code;
        DesktopAction action;
    };
    // The last two rows show that a key without a desktop action still reaches the game.
    for (const Case& c : {Case{SDLK_ESCAPE, KeyCode::Escape, DesktopAction::Back},
                          Case{SDLK_SPACE, KeyCode::Space, DesktopAction::Tap},
                          Case{SDLK_RETURN, KeyCode::Return, DesktopAction::Tap},
                          Case{SDLK_F11, KeyCode::F11, DesktopAction::ToggleFullscreen},
                          Case{SDLK_UP, KeyCode::Up, DesktopAction::None},
                          Case{SDLK_p, KeyCode::P, DesktopAction::None}}) {
        EXPECT_EQ(input.Translate(Key(SDL_KEYDOWN, c.key)), c.action) << c.key;
        // A repeat reports no action, so holding F11 does not toggle fullscreen over and over.
        EXPECT_EQ(input.Translate(Key(SDL_KEYDOWN, c.key, /*repeat=*/true)), DesktopAction::None) << c.key;
        Step();
        EXPECT_TRUE(world.input().GetKeyDown(c.code)) << c.key;
        // The release waits for a step of its own, because the down and up flags are each read
        // right after the step that carries them.
        input.Translate(Key(SDL_KEYUP, c.key));
        Step();
        EXPECT_TRUE(world.input().GetKeyUp(c.code)) << c.key;
    }
    // Tap is a value returned to the caller; Translate makes no touch for it, and Up does not
    // steer.
    EXPECT_EQ(world.input().touchCount(), 0);
}

TEST_F(SdlInputTest, LosingFocusLiftsWhatIsHeld) {
    input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    // The mouse already owns the touch, so the arrow is held without moving it.
    input.Translate(Key(SDL_KEYDOWN, SDLK_LEFT));
    Step();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(input.Translate(focus), DesktopAction::FocusLost);
    // The test lifts everything itself after the report. No release events follow for the button
    // or the arrow, which would otherwise stay held.
    input.ReleaseAll();
    Step();
    // The touch ends at its last position: 960 - 100.5 = 859.5.
    ExpectOneTouch(TouchPhase::Ended, {100.5f, 859.5f});
    EXPECT_TRUE(world.input().GetKeyUp(KeyCode::Left));
    Step();
    EXPECT_EQ(world.input().touchCount(), 0);  // the held arrow does not start a drag again
}

}  // namespace

namespace {

using vexaroo::platform::SdlInput;

// A and D steer like the arrows; with both keys of a side held, letting one go keeps the steer.
TEST(SdlInputKeysTest, LettersSteerLikeArrowsAndOneOfTwoHeldKeysKeepsSteering) {
    engine::World world;
    SdlInput input{world.input()};
    input.SetWindowSize(540, 960, 540, 960);
    auto key = [&](Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        input.Translate(e);
    };
    // Gives the touch's x after a step of 0.1 s, or -1, which lies off the screen, when there is
    // not exactly one touch.
    auto step = [&] {
        input.Update(0.1f);
        world.Step(0.1f);
        const engine::Input& in = world.input();
        return in.touchCount() == 1 ? in.GetTouch(0).position.x : -1.0f;
    };
    key(SDL_KEYDOWN, SDLK_d);
    EXPECT_FLOAT_EQ(step(), 270.0f);
    EXPECT_GT(step(), 270.0f) << "D steers right";
    // The arrow goes down before D comes up, so the right side is held without a gap.
    key(SDL_KEYDOWN, SDLK_RIGHT);
    key(SDL_KEYUP, SDLK_d);
    // Two readings are compared so that the movement seen comes from a step in which the arrow
    // alone is held.
    const float x = step();
    EXPECT_GT(step(), x) << "the arrow still held steers on";
    key(SDL_KEYUP, SDLK_RIGHT);
    step();
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Ended);
    // The earlier drag has ended, so A starts a new one, and its first position is the base for
    // the check.
    key(SDL_KEYDOWN, SDLK_a);
    const float from = step();
    EXPECT_LT(step(), from) << "A steers left";
}

}  // namespace

namespace {

// A gamepad through SDL's game controller events: the stick steers as far as it leans (nothing in its
// dead zone), A taps like Space, B goes back like Escape, the d-pad steers like the arrows.
TEST(SdlInputPadTest, StickSteersAButtonTapsBButtonGoesBack) {
    using vexaroo::platform::DesktopAction;
    using vexaroo::platform::SdlInput;
    engine::World world;
    SdlInput input{world.input()};
    input.SetWindowSize(540, 960, 540, 960);
    // SDL's stick axis runs from -32768 to 32767, with negative values to the left.
    auto axis = [&](Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = value;
        return input.Translate(e);
    };
    auto button = [&](Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = b;
        return input.Translate(e);
    };
    auto step = [&] {
        input.Update(0.1f);
        world.Step(0.1f);
        const engine::Input& in = world.input();
        return in.touchCount() == 1 ? in.GetTouch(0).position.x : -1.0f;
    };
    // 3000 of 32767 is about 9% of the full lean, and no touch may begin.
    axis(3000);  // inside the dead zone: a resting stick drifts a little
    EXPECT_EQ(step(), -1.0f);
    axis(32767);
    EXPECT_FLOAT_EQ(step(), 270.0f);
    // The step before placed the touch at the centre, so this one measures a single step of
    // travel.
    const float full = step() - 270.0f;
    EXPECT_FLOAT_EQ(full, SdlInput::kArrowSteerSpeed * 540 * 0.1f) << "full lean: as fast as an arrow";
    // -16384 is half of -32768. The touch is read once after the change and once a step later, so
    // the difference is one step at the new speed, with a pixel of tolerance.
    axis(-16384);
    const float from = step();
    EXPECT_NEAR(step() - from, -full * 0.5f, 1.0f) << "half a lean left: half as fast";
    // A centred stick lets go, just as releasing an arrow does.
    axis(0);
    step();
    EXPECT_EQ(world.input().GetTouch(0).phase, engine::TouchPhase::Ended);

    // A new drag begins at the centre in the first step, so the second one must lie to the right
    // of 270.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    step();
    EXPECT_GT(step(), 270.0f) << "the d-pad steers";
    // The release gets a step of its own, so the drag is over before the buttons are tried.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    step();

    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true), DesktopAction::Tap);
    step();
    EXPECT_TRUE(world.input().GetKeyDown(engine::KeyCode::Space)) << "the duel's tap key";
    // Each button maps to its own key, so A can be let go in the same step in which B goes down.
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_B, true), DesktopAction::Back);
    step();
    EXPECT_TRUE(world.input().GetKeyDown(engine::KeyCode::Escape)) << "the back key";
}

}  // namespace
