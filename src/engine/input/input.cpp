/*
 * Turns a queue of raw events into per-frame touches, key states and mouse states. The Push
 * methods append to pending_; BeginFrame clears last frame's edges, polls the source, swaps the
 * queue into applying_ and runs Apply on each event in order. An event that would hide an earlier
 * one is sent back to pending_ by Defer, along with later events for the same finger, key or
 * button. Once all are applied, BeginFrame derives touch movement and timing. touches_ and tracks_
 * are parallel and must be changed together.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/world.hpp"

namespace engine {
namespace {
// A finished touch stays in touches_ for the rest of its frame, so code that looks for live
// fingers has to test this.
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
int KeyIndex(KeyCode k) { return static_cast<int>(k); }
// Key values index the per-key arrays, so None and anything from Count upwards must be turned away
// before use.
bool ValidKey(KeyCode k) { return k != KeyCode::None && KeyIndex(k) < kKeyCount; }
bool ValidButton(int b) { return b >= 0 && b < mouse::kButtonCount; }
}  // namespace

// Starts with the silent source because BeginFrame calls source_ without a null check.
Input::Input() : source_(std::make_unique<NullInputSource>()) {
    touches_.reserve(10);
    tracks_.reserve(10);
    pending_.reserve(32);
    applying_.reserve(32);
}

Input::~Input() = default;

// The previous source is destroyed here, so references obtained from source() or EmplaceSource end
// with it. Events it already pushed stay queued.
void Input::SetSource(std::unique_ptr<IInputSource> source) {
    source_ = source ? std::move(source) : std::make_unique<NullInputSource>();
}

// Each side is checked on its own: a zero or negative value keeps the last good size for that
// side.
void Input::SetScreenSize(int width, int height) {
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
}

// The world has already advanced its clocks when it samples input, and it is the current world while
// it steps, so its real frame time is this frame's.
void Input::BeginFrame() {
    // With no current world the frame time is 0: events still apply, but the multi-tap clock and
    // touch timers stand still.
    World* w = World::Current();
    BeginFrame(w ? w->time().unscaledDeltaTime() : 0.0f);
}

void Input::BeginFrame(float frameDelta) {
    frameDelta_ = frameDelta;
    clock_ += frameDelta;

    // Touches that ended last frame were seen for one whole frame; now they go.
    std::size_t keep = 0;
    // Compacts both vectors in step, keeping the order of the surviving touches so that index i
    // still means the same finger in each.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (Finished(touches_[i].phase)) continue;
        touches_[keep] = touches_[i];
        tracks_[keep] = tracks_[i];
        ++keep;
    }
    touches_.resize(keep);
    tracks_.resize(keep);
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        tracks_[i].framePosition = touches_[i].position;
        tracks_[i].sinceChange += frameDelta;
        touches_[i].phase = TouchPhase::Stationary;  // until an event says otherwise
    }

    // Down and up last one frame, while keyHeld_ and mouseHeld_ carry over. The deferred marks
    // must also go before events are applied, or the held-over events would be put off again.
    keyDown_.fill(false);
    keyUp_.fill(false);
    keyDeferred_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseDeferred_.fill(false);
    deferredFingers_.clear();

    source_->Poll(*this);

    // Starts past the events an earlier frame already showed. The callback receives a reference
    // into pending_, so it must not push events itself.
    if (observer_)
        for (std::size_t i = heldOver_; i < pending_.size(); ++i) observer_(framesSampled_, pending_[i]);
    ++framesSampled_;

    // Events deferred while applying go back into pending_ for the next frame, behind nothing.
    applying_.swap(pending_);
    // Defer appends to pending_, not to the vector being walked, so this loop stays valid while
    // events are put off.
    for (const Event& e : applying_) Apply(e);
    applying_.clear();
    heldOver_ = pending_.size();

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        Track& tr = tracks_[i];
        // A new touch has no earlier position to compare with, so its delta and timer start from
        // zero.
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = {0, 0};
            t.deltaTime = 0;
            tr.sinceChange = 0;
            continue;
        }
        // Measured from the start of the frame, so several moves add up: 10 to 14 to 20 gives 10.
        // A finger that returns to its starting point stays Stationary.
        t.deltaPosition = t.position - tr.framePosition;
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2{0, 0}) t.phase = TouchPhase::Moved;
        // Time since the touch last changed, not just this frame. With 0.016 s frames, a touch
        // that begins, rests for two frames and then moves reports 0.048.
        t.deltaTime = tr.sinceChange;
        if (t.phase != TouchPhase::Stationary) tr.sinceChange = 0;
    }
}

// Finished touches are found too. A finger id appears at most once, because Apply adds a touch
// only when this returns -1.
int Input::IndexOf(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

// The pointer refers into touches_, so don't keep it past the next BeginFrame.
const Touch* Input::RawFindTouch(int fingerId) const {
    const int i = IndexOf(fingerId);
    return i < 0 ? nullptr : &touches_[static_cast<std::size_t>(i)];
}

bool Input::DefersFinger(int fingerId) const {
    return std::find(deferredFingers_.begin(), deferredFingers_.end(), fingerId) != deferredFingers_.end();
}

// Marks the finger, key or button as well as queueing the event, so whatever follows for it this
// frame queues behind and order is kept.
void Input::Defer(const Event& e) {
    pending_.push_back(e);
    switch (e.kind) {
        case EventKind::Key: keyDeferred_[static_cast<std::size_t>(e.id)] = true; break;
        case EventKind::MouseButton: mouseDeferred_[static_cast<std::size_t>(e.id)] = true; break;
        case EventKind::MouseMove: break;
        default:
            if (!DefersFinger(e.id)) deferredFingers_.push_back(e.id);
    }
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Key: {
            const auto k = static_cast<std::size_t>(e.id);
            // Without this check, a second press could be taken as auto-repeat and lost while the
            // first release is still waiting.
            if (keyDeferred_[k]) return Defer(e);
            if (e.down) {
                if (keyHeld_[k]) return;  // auto-repeat
                keyHeld_[k] = keyDown_[k] = true;
            } else {
                if (!keyHeld_[k]) return;
                // Press, release, press, release in one batch gives down in frame 1, up and down
                // together in frame 2, and up in frame 3.
                if (keyDown_[k]) return Defer(e);
                keyHeld_[k] = false;
                keyUp_[k] = true;
            }
            return;
        }
        case EventKind::MouseButton: {
            const auto b = static_cast<std::size_t>(e.id);
            if (mouseDeferred_[b]) return Defer(e);
            if (e.down) {
                if (mouseHeld_[b]) return;
                mouseHeld_[b] = mouseDown_[b] = true;
            } else {
                if (!mouseHeld_[b]) return;
                if (mouseDown_[b]) return Defer(e);
                mouseHeld_[b] = false;
                mouseUp_[b] = true;
            }
            return;
        }
        case EventKind::MouseMove: mousePosition_ = e.position; return;
        default: break;
    }

    if (DefersFinger(e.id)) return Defer(e);
    const int index = IndexOf(e.id);
    Touch* t = index < 0 ? nullptr : &touches_[static_cast<std::size_t>(index)];
    switch (e.kind) {
        case EventKind::Down: {
            if (t) {
                // The old entry has to show Ended for this frame, and a second entry would break
                // the one-per-finger rule.
                if (Finished(t->phase)) return Defer(e);  // lifted and pressed again: a new touch next frame
                t->position = e.position;
                return;
            }
            // A finger refused here gets no entry, so its later moves and release find nothing and
            // are dropped. A touch that has already finished doesn't block a new one.
            if (!multiTouchEnabled_)
                for (const Touch& other : touches_)
                    if (!Finished(other.phase)) return;
            Touch fresh;
            fresh.fingerId = e.id;
            fresh.phase = TouchPhase::Began;
            fresh.position = e.position;
            // Time runs from the last release to this press. A release at 1.00 s and a press at
            // 1.25 s within 60 pixels makes tapCount 2; at 1.40 s it is 1 again.
            const bool quick = clock_ - lastTapTime_ <= kMultiTapSeconds &&
                               glm::length(e.position - lastTapPosition_) <= kMultiTapPixels;
            fresh.tapCount = quick ? lastTapCount_ + 1 : 1;
            touches_.push_back(fresh);
            tracks_.push_back(Track{e.position, 0});
            return;
        }
        case EventKind::Move:
            if (t && !Finished(t->phase)) t->position = e.position;
            return;
        case EventKind::Up:
        case EventKind::UpHere:
        case EventKind::Cancel:
            // Releases for unknown or already finished touches are ignored, so a repeated Up does
            // no harm.
            if (!t || Finished(t->phase)) return;
            if (t->phase == TouchPhase::Began) return Defer(e);  // let the press be seen first
            if (e.kind == EventKind::Up) t->position = e.position;
            // Returns before the tap record is updated, so a canceled touch doesn't count towards
            // a multi-tap.
            if (e.kind == EventKind::Cancel) {
                t->phase = TouchPhase::Canceled;
                return;
            }
            t->phase = TouchPhase::Ended;
            lastTapTime_ = clock_;
            lastTapPosition_ = t->position;
            lastTapCount_ = t->tapCount;
            return;
        default: return;
    }
}

bool Input::GetMouseButton(int b) const { return !covered_ && ValidButton(b) && mouseHeld_[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) const { return !covered_ && RawMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) const { return !covered_ && RawMouseButtonUp(b); }
bool Input::RawMouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[static_cast<std::size_t>(b)]; }
bool Input::RawMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[static_cast<std::size_t>(b)]; }

bool Input::GetKey(KeyCode k) const { return ValidKey(k) && keyHeld_[static_cast<std::size_t>(KeyIndex(k))]; }
bool Input::GetKeyDown(KeyCode k) const { return ValidKey(k) && keyDown_[static_cast<std::size_t>(KeyIndex(k))]; }
bool Input::GetKeyUp(KeyCode k) const { return ValidKey(k) && keyUp_[static_cast<std::size_t>(KeyIndex(k))]; }
// Mouse presses count as well as keys; touches don't.
bool Input::anyKeyDown() const {
    return std::find(keyDown_.begin(), keyDown_.end(), true) != keyDown_.end() ||
           std::find(mouseDown_.begin(), mouseDown_.end(), true) != mouseDown_.end();
}

// Keys and buttons go through their own Push methods for the range check, since Apply uses the id
// as an array index unchecked.
void Input::PushEvent(const InputEvent& e) {
    switch (e.kind) {
        case EventKind::Key: PushKey(static_cast<KeyCode>(e.id), e.down); break;
        case EventKind::MouseButton: PushMouseButton(e.id, e.down); break;
        default: pending_.push_back(e);
    }
}

void Input::PushPointerDown(int fingerId, Vector2 p) { pending_.push_back({EventKind::Down, fingerId, true, p}); }
void Input::PushPointerMove(int fingerId, Vector2 p) { pending_.push_back({EventKind::Move, fingerId, true, p}); }
void Input::PushPointerUp(int fingerId, Vector2 p) { pending_.push_back({EventKind::Up, fingerId, false, p}); }
void Input::PushPointerUp(int fingerId) { pending_.push_back({EventKind::UpHere, fingerId, false, {0, 0}}); }
void Input::PushPointerCancel(int fingerId) { pending_.push_back({EventKind::Cancel, fingerId, false, {0, 0}}); }
void Input::PushKey(KeyCode key, bool down) {
    if (ValidKey(key)) pending_.push_back({EventKind::Key, KeyIndex(key), down, {0, 0}});
}
void Input::PushMouseButton(int button, bool down) {
    if (ValidButton(button)) pending_.push_back({EventKind::MouseButton, button, down, {0, 0}});
}
void Input::PushMousePosition(Vector2 p) { pending_.push_back({EventKind::MouseMove, 0, false, p}); }

}  // namespace engine
