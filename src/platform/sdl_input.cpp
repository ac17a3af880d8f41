/*
 * Merges mouse, touch, keyboard and gamepad input into a single engine touch plus key pushes, and
 * returns window-level actions to the caller. Translate takes events as they arrive: pointers go
 * through Press, Drag and Lift at once, while steering keys, d-pad and stick leave their state in
 * left_, right_ and stick_. Update reads that state each frame and drives a virtual drag from it.
 * owner_ decides who holds the touch, so a source can start one only when it is None.
 * SetWindowSize must supply real sizes before positions are meaningful.
 */
#include "platform/sdl_input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"

namespace vexaroo::platform {

engine::KeyCode ToKeyCode(SDL_Keycode key) {
    using engine::KeyCode;
    // SDL's letter codes are consecutive, and the offset is carried over, so KeyCode::A to Z must
    // be consecutive too: SDLK_d is 3 past SDLK_a and becomes A + 3.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + static_cast<int>(key - SDLK_a));
    switch (key) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F11: return KeyCode::F11;
        default: return KeyCode::None;
    }
}

// Sizes are held at 1 or more because WindowToScreen divides by the window size.
void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    input_.SetScreenSize(pixelWidth_, pixelHeight_);
}

// The half added to x and y aims at the pixel's centre, and y is flipped. With an 800x600 window
// on a 1600x1200 drawable, (0, 0) becomes (1, 1199).
engine::Vector2 SdlInput::WindowToScreen(float x, float y) const {
    const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {(x + 0.5f) * sx, static_cast<float>(pixelHeight_) - (y + 0.5f) * sy};
}

// Scales only the horizontal distance from the press. Pressed at x = 400 with sensitivity 2, a
// pointer at 450 reports 500; the result is not clamped to the screen.
engine::Vector2 SdlInput::Steered(engine::Vector2 at) const {
    return {pressedAt_.x + (at.x - pressedAt_.x) * sensitivity_, at.y};
}

// Setting both points together makes a release without movement land exactly on the press,
// whatever the sensitivity.
void SdlInput::Press(Owner owner, engine::Vector2 at) {
    owner_ = owner;
    pressedAt_ = last_ = at;
    input_.PushPointerDown(kFinger, at);
}

void SdlInput::Drag(engine::Vector2 at) {
    last_ = Steered(at);
    input_.PushPointerMove(kFinger, last_);
}

// The release point is scaled like the drag, otherwise the touch would jump sideways on its last
// event.
void SdlInput::Lift(engine::Vector2 at) {
    last_ = Steered(at);
    input_.PushPointerUp(kFinger, last_);
    owner_ = Owner::None;
}

// Uses last_ for the release because there is no pointer event to take a position from. The d-pad
// bit (4) has no key release here, since the d-pad never pushes a key.
void SdlInput::ReleaseAll() {
    if (owner_ != Owner::None) {
        input_.PushPointerUp(kFinger, last_);
        owner_ = Owner::None;
    }
    if (left_ & 1u) input_.PushKey(engine::KeyCode::Left, false);
    if (left_ & 2u) input_.PushKey(engine::KeyCode::A, false);
    if (right_ & 1u) input_.PushKey(engine::KeyCode::Right, false);
    if (right_ & 2u) input_.PushKey(engine::KeyCode::D, false);
    // Without this reset the next Update would see steering still held and press again at the
    // screen centre.
    left_ = right_ = 0;
    stick_ = 0;
}

// Takes a device index, which SDL uses only for opening; ClosePad gets the instance id instead.
// Pads beyond kMaxPads are ignored.
void SdlInput::OpenPad(int deviceIndex) {
    if (pads_.size() >= kMaxPads || !SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

void SdlInput::ClosePad(SDL_JoystickID instance) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
        SDL_GameControllerClose(*it);
        pads_.erase(it);
        // All pads share stick_, and a removed pad may send no final centring event, so its last
        // lean must not keep steering. The return matters as well: erase has invalidated the
        // iterator.
        stick_ = 0;
        return;
    }
}

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

// The pad's buttons are the keyboard's: A (or X) taps like Space, B, Back and Start go back like
// Escape, the d-pad steers like the arrows.
DesktopAction SdlInput::PadButton(Uint8 button, bool down) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_X:
            input_.PushKey(engine::KeyCode::Space, down);
            return down ? DesktopAction::Tap : DesktopAction::None;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            input_.PushKey(engine::KeyCode::Escape, down);
            return down ? DesktopAction::Back : DesktopAction::None;
        // The d-pad only sets a bit; the movement comes from Update.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Hold(left_, 4u, down); return DesktopAction::None;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Hold(right_, 4u, down); return DesktopAction::None;
        default: return DesktopAction::None;
    }
}

// One bit per key lets two keys for the same direction overlap: arrow and A give 3, and releasing
// the arrow leaves 2, which still steers.
void SdlInput::Hold(unsigned& keys, unsigned key, bool down) { keys = down ? (keys | key) : (keys & ~key); }

DesktopAction SdlInput::Key(const SDL_KeyboardEvent& key, bool down) {
    // Auto-repeat is dropped so a held key gives one press and one action.
    if (key.repeat) return DesktopAction::None;
    const engine::KeyCode code = ToKeyCode(key.keysym.sym);
    if (code == engine::KeyCode::None) return DesktopAction::None;
    input_.PushKey(code, down);
    switch (code) {
        case engine::KeyCode::Left: Hold(left_, 1u, down); return DesktopAction::None;
        case engine::KeyCode::A: Hold(left_, 2u, down); return DesktopAction::None;
        case engine::KeyCode::Right: Hold(right_, 1u, down); return DesktopAction::None;
        case engine::KeyCode::D: Hold(right_, 2u, down); return DesktopAction::None;
        case engine::KeyCode::Escape: return down ? DesktopAction::Back : DesktopAction::None;
        case engine::KeyCode::F11: return down ? DesktopAction::ToggleFullscreen : DesktopAction::None;
        case engine::KeyCode::Space:
        case engine::KeyCode::Return: return down ? DesktopAction::Tap : DesktopAction::None;
        default: return DesktopAction::None;
    }
}

DesktopAction SdlInput::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return DesktopAction::Quit;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return DesktopAction::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST: return DesktopAction::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED: return DesktopAction::FocusGained;
                case SDL_WINDOWEVENT_SIZE_CHANGED: return DesktopAction::Resized;
                default: return DesktopAction::None;
            }
        case SDL_KEYDOWN: return Key(e.key, true);
        case SDL_KEYUP: return Key(e.key, false);

        // Gamepads, through SDL's game controller mapping (any pad reads as the usual layout).
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        // For removal, which is an instance id, while for the added event it is a device index.
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const float v = static_cast<float>(e.caxis.value) / 32767.0f;
                // The axis reaches -32768, slightly past -1 after the division, hence the clamp.
                // The range is not rescaled after the dead zone, so steering starts at about a
                // quarter of full speed.
                stick_ = std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);

        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ == Owner::None) Press(Owner::Mouse, WindowToScreen(static_cast<float>(e.button.x),
                                                                          static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const engine::Vector2 at = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // The unscaled position is pushed even when the mouse does not own the touch.
            input_.PushMousePosition(at);
            if (owner_ == Owner::Mouse) Drag(at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ == Owner::Mouse)
                Lift(WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;

        // Finger positions come normalised to the window; the mouse's own touch emulation is not a finger.
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) break;
            finger_ = e.tfinger.fingerId;
            Press(Owner::Finger, {e.tfinger.x * static_cast<float>(pixelWidth_),
                                  (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_)});
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the finger that pressed may move or lift the touch; a second finger's events
            // stop here.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || e.tfinger.fingerId != finger_)
                break;
            const engine::Vector2 at{e.tfinger.x * static_cast<float>(pixelWidth_),
                                     (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_)};
            if (e.type == SDL_FINGERUP)
                Lift(at);
            else
                Drag(at);
            break;
        }
        default: break;
    }
    return DesktopAction::None;
}

// Keys and stick become a drag in stages: the first frame presses at the centre, later frames
// move, and the frame after everything is let go lifts. A mouse or finger that owns the touch
// blocks this until it lifts.
void SdlInput::Update(float realDelta) {
    // Keys steer at full speed; the stick as far as it is pushed.
    const float direction = std::clamp((right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f) + stick_, -1.0f, 1.0f);
    // Opposite keys cancel the direction but still count as held, so the touch stays down without
    // moving.
    const bool held = left_ || right_ || stick_ != 0;
    if (owner_ == Owner::None) {
        if (!held) return;
        Press(Owner::Arrows, {static_cast<float>(pixelWidth_) * 0.5f, static_cast<float>(pixelHeight_) * 0.5f});
        return;
    }
    if (owner_ != Owner::Arrows) return;
    if (!held) {
        // Sends last_ directly instead of calling Lift, since the steps already include the
        // sensitivity and Steered would apply it a second time.
        input_.PushPointerUp(kFinger, last_);
        owner_ = Owner::None;
        return;
    }
    if (direction == 0) return;
    // At sensitivity 1 on a 1000-pixel-wide drawable, a held key over 0.01 s moves 1.6 * 1000 *
    // 0.01 = 16 pixels. The clamp below stops the drag at the screen edges.
    const float step = direction * kArrowSteerSpeed * sensitivity_ * static_cast<float>(pixelWidth_) * realDelta;
    last_.x = std::clamp(last_.x + step, 0.0f, static_cast<float>(pixelWidth_));
    input_.PushPointerMove(kFinger, last_);
}

}  // namespace vexaroo::platform
