#pragma once
// What the player is doing this frame: touches with their phases, mouse buttons, keys, screen size.
// The world calls BeginFrame once at the start of every frame (before scene loads and game code), so
// everything read here stays fixed for the whole frame.
//
// Raw events arrive from the installed source (polled in BeginFrame) or straight from a backend through
// the Push* methods; both are applied at the next BeginFrame, in the order they were reported. A press
// and its release reported for the same frame are split over two frames, so game code always sees the
// Began (or the key down) before the Ended (or the key up).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"

namespace engine {

// One raw event as a source reported it, before Input worked out the touch phases.
struct InputEvent {
    enum class Kind : unsigned char { Down, Move, Up, UpHere, Cancel, Key, MouseButton, MouseMove };
    Kind kind;
    int id;  // finger, key (KeyCode as an integer) or mouse button
    bool down;
    Vector2 position;
};

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Samples the frame. Without an argument the frame time is taken from the world being stepped.
    void BeginFrame();
    void BeginFrame(float frameDelta);

    // ---- Touches -------------------------------------------------------------------------------------
    // While the screen is covered (below) these read as if no finger were down.
    int touchCount() const { return static_cast<int>(touches().size()); }
    const Touch& GetTouch(int index) const { return touches().at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return covered_ ? noTouches_ : touches_; }
    // A touch with this finger this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const { return covered_ ? nullptr : RawFindTouch(fingerId); }

    // ---- A cover over the whole screen ---------------------------------------------------------------
    // Something drawn over everything (a full-screen advert) takes every tap: while the screen is
    // covered, the touches and mouse buttons above read empty for the game under the cover. Only the
    // screens' tap router reads through (the Raw ones), so the cover's own buttons work; the cover's
    // picture keeps the taps off the screens below it. Keys are not covered.
    void SetCovered(bool covered) { covered_ = covered; }
    bool covered() const { return covered_; }
    const std::vector<Touch>& rawTouches() const { return touches_; }
    const Touch* RawFindTouch(int fingerId) const;
    bool RawMouseButtonDown(int button) const;
    bool RawMouseButtonUp(int button) const;
    // When off, only the first finger down is tracked; others are ignored until it lifts.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void setMultiTouchEnabled(bool on) { multiTouchEnabled_ = on; }

    // ---- Mouse ---------------------------------------------------------------------------------------
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }

    // ---- Keys ----------------------------------------------------------------------------------------
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const;

    // ---- Screen --------------------------------------------------------------------------------------
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Vector2 screenSize() const { return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}; }
    void SetScreenSize(int width, int height);

    // ---- Sources -------------------------------------------------------------------------------------
    // Null puts the silent default back.
    void SetSource(std::unique_ptr<IInputSource> source);
    template <class T, class... Args>
    T& EmplaceSource(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        SetSource(std::move(owned));
        return ref;
    }
    IInputSource& source() { return *source_; }

    // Raw events, applied at the next BeginFrame. Positions in pixels, origin bottom-left.
    void PushPointerDown(int fingerId, Vector2 position);
    void PushPointerMove(int fingerId, Vector2 position);
    void PushPointerUp(int fingerId, Vector2 position);
    void PushPointerUp(int fingerId);  // released where it last was
    void PushPointerCancel(int fingerId);
    void PushKey(KeyCode key, bool down);
    void PushMouseButton(int button, bool down);
    void PushMousePosition(Vector2 position);

    // Sees every event reported for a frame, once, in the order reported, as the frame samples them
    // (events held over to the next frame are not seen again). `frame` counts the frames sampled
    // before this one, so a recording replays by pushing the same events at the same count. Pushing
    // the same events again (PushEvent) on the same frames gives the same touches and keys.
    using Observer = std::function<void(std::int64_t frame, const InputEvent& event)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void PushEvent(const InputEvent& event);
    // Frames sampled so far.
    std::int64_t framesSampled() const { return framesSampled_; }

    // Taps closer than these in time and distance count up tapCount.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapPixels = 60.0f;

private:
    using EventKind = InputEvent::Kind;
    using Event = InputEvent;
    // Per-touch bookkeeping beside the public Touch (same index).
    struct Track {
        Vector2 framePosition{0, 0};  // where the finger was when the frame began
        float sinceChange = 0;
    };

    void Apply(const Event& e);
    bool DefersFinger(int fingerId) const;
    int IndexOf(int fingerId) const;
    void Defer(const Event& e);

    std::vector<Touch> touches_;
    std::vector<Touch> noTouches_;  // what a covered screen reads: always empty
    bool covered_ = false;
    std::vector<Track> tracks_;
    std::vector<Event> pending_;   // reported since the last frame
    std::vector<Event> applying_;  // being applied this frame (pending_ swaps in)
    std::vector<int> deferredFingers_;
    std::unique_ptr<IInputSource> source_;
    Observer observer_;
    std::size_t heldOver_ = 0;  // events at the front of pending_ that an earlier frame held over
    std::int64_t framesSampled_ = 0;

    static constexpr int kKeys = kKeyCount;
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyDown_{};
    std::array<bool, kKeys> keyUp_{};
    std::array<bool, kKeys> keyDeferred_{};
    std::array<bool, mouse::kButtonCount> mouseHeld_{};
    std::array<bool, mouse::kButtonCount> mouseDown_{};
    std::array<bool, mouse::kButtonCount> mouseUp_{};
    std::array<bool, mouse::kButtonCount> mouseDeferred_{};
    Vector2 mousePosition_{0, 0};

    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    bool multiTouchEnabled_ = true;

    double clock_ = 0;  // real seconds sampled so far, for multi-tap timing
    float frameDelta_ = 0;
    double lastTapTime_ = -1e9;
    Vector2 lastTapPosition_{0, 0};
    int lastTapCount_ = 0;
};

}  // namespace engine
