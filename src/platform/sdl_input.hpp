#pragma once
// SDL events into engine input. The mouse's left button and the first finger on a touch screen both
// become one engine touch (finger 0): whichever presses first steers until it lifts, and any other
// pointer is ignored meanwhile. Touches that SDL also reports as mouse events count once (their mouse
// copies are dropped). Positions go from window coordinates (top-left origin, points) to the engine's
// screen pixels (bottom-left origin, the drawable's size). Keys the game reads are pushed as KeyCodes;
// held left/right arrows (or A/D) steer through a virtual drag that starts at the screen centre.
// A gamepad (SDL's game controller API) steers the same drag with its left stick or d-pad, taps with A
// and goes back with B.
#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
class Input;
}

namespace vexaroo::platform {

// What an event means for the window around the game.
enum class DesktopAction { None, Quit, FocusLost, FocusGained, Resized, ToggleFullscreen, Back, Tap };

// The engine's key for an SDL key, KeyCode::None for keys the game does not read.
engine::KeyCode ToKeyCode(SDL_Keycode key);

class SdlInput {
public:
    static constexpr int kFinger = 0;
    // Screen widths a second that a held arrow steers at sensitivity 1.
    static constexpr float kArrowSteerSpeed = 1.6f;

    explicit SdlInput(engine::Input& input) : input_(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    // How far the stick must lean before it steers (a share of its travel).
    static constexpr float kStickDeadZone = 0.25f;
    static constexpr std::size_t kMaxPads = 4;

    // The window in SDL's coordinates and its drawable in pixels (they differ on high-density screens);
    // also tells the engine its screen size.
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Scales how far a horizontal drag or an arrow key steers, about the point where the drag began.
    void SetSteeringSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

    DesktopAction Translate(const SDL_Event& event);
    // Once a frame before the world steps: moves the arrow keys' virtual drag.
    void Update(float realDelta);
    // Lifts whatever is held (the window lost focus: nothing may stay pressed behind the player's back).
    void ReleaseAll();

    // A window position in the engine's screen pixels (the pixel's centre).
    engine::Vector2 WindowToScreen(float x, float y) const;
    bool steering() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger, Arrows };
    void Press(Owner owner, engine::Vector2 at);
    void Drag(engine::Vector2 at);
    void Lift(engine::Vector2 at);
    engine::Vector2 Steered(engine::Vector2 at) const;
    DesktopAction Key(const SDL_KeyboardEvent& key, bool down);
    static void Hold(unsigned& keys, unsigned key, bool down);
    DesktopAction PadButton(Uint8 button, bool down);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);

    engine::Input& input_;
    int windowWidth_ = 1, windowHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    float sensitivity_ = 1.0f;
    Owner owner_ = Owner::None;
    SDL_FingerID finger_ = 0;
    engine::Vector2 pressedAt_{0, 0};
    engine::Vector2 last_{0, 0};
    // Held steering keys, a bit each: 1 the arrow, 2 the letter (A or D), 4 a pad's d-pad.
    unsigned left_ = 0, right_ = 0;
    float stick_ = 0;  // a pad's left stick across, -1 to 1 (0 inside the dead zone)
    std::vector<SDL_GameController*> pads_;
};

}  // namespace vexaroo::platform
