/*
 * Plays scripted pointer and key input into Input, one frame per Poll. The builder calls queue
 * steps that run one after another, each for a set number of frames, while Down, Move, Up and Key
 * queue events that all go out at the next Poll. Both routes share position_ and pressed_, and the
 * Emit methods turn them into either touch or mouse events.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>

#include "engine/input/input.hpp"

namespace engine {

// Two frames: down on the first, up on the second.
ScriptedInput& ScriptedInput::Tap(Vector2 p) {
    steps_.push_back({Kind::Tap, p, 2});
    return *this;
}
ScriptedInput& ScriptedInput::Press(Vector2 p) {
    steps_.push_back({Kind::Press, p, 1});
    return *this;
}
// At least one frame, which keeps the division in PlayFrame away from zero; a single frame jumps
// straight to the target.
ScriptedInput& ScriptedInput::DragTo(Vector2 p, int frames) {
    steps_.push_back({Kind::Drag, p, std::max(frames, 1)});
    return *this;
}
ScriptedInput& ScriptedInput::Release() {
    steps_.push_back({Kind::Release, {0, 0}, 1});
    return *this;
}
// Zero or negative frames add no step, so the next step isn't delayed.
ScriptedInput& ScriptedInput::Hold(int frames) {
    if (frames > 0) steps_.push_back({Kind::Hold, {0, 0}, frames});
    return *this;
}
ScriptedInput& ScriptedInput::KeyPress(KeyCode key) {
    Step s{Kind::KeyPress, {0, 0}, 2};
    s.key = key;
    steps_.push_back(s);
    return *this;
}

void ScriptedInput::Down(Vector2 p) { immediate_.push_back({ImmediateKind::Down, p}); }
void ScriptedInput::Move(Vector2 p) { immediate_.push_back({ImmediateKind::Move, p}); }
void ScriptedInput::Up() { immediate_.push_back({ImmediateKind::Up}); }
void ScriptedInput::Key(KeyCode key, bool down) { immediate_.push_back({ImmediateKind::Key, {0, 0}, key, down}); }

// For the mouse, the position goes first so the cursor is in place when the press is applied.
void ScriptedInput::EmitDown(Input& in, Vector2 p) {
    position_ = p;
    pressed_ = true;
    if (pointer_ == Pointer::Touch) {
        in.PushPointerDown(fingerId_, p);
    } else {
        in.PushMousePosition(p);
        in.PushMouseButton(mouse::kLeft, true);
    }
}

void ScriptedInput::EmitMove(Input& in, Vector2 p) {
    position_ = p;
    if (pointer_ == Pointer::Touch)
        in.PushPointerMove(fingerId_, p);
    else
        in.PushMousePosition(p);
}

// Does nothing unless a press is outstanding, so a stray Release is harmless. A touch lifts at the
// last emitted position.
void ScriptedInput::EmitUp(Input& in) {
    if (!pressed_) return;
    pressed_ = false;
    if (pointer_ == Pointer::Touch)
        in.PushPointerUp(fingerId_, position_);
    else
        in.PushMouseButton(mouse::kLeft, false);
}

// Plays one frame of the step and returns true once it has used up its frames.
bool ScriptedInput::PlayFrame(Input& in, Step& s) {
    const int frame = s.done++;
    switch (s.kind) {
        case Kind::Tap:
            if (frame == 0)
                EmitDown(in, s.target);
            else
                EmitUp(in);
            break;
        case Kind::Press: EmitDown(in, s.target); break;
        case Kind::Drag: {
            // Taken when the drag starts playing, not when it was queued, because earlier steps
            // may have moved the pointer.
            if (frame == 0) s.from = position_;
            // The last step lands exactly on the target, so the deltas add up to the whole drag.
            const float t = static_cast<float>(frame + 1) / static_cast<float>(s.frames);
            // From x 0 to 100 over 4 frames this emits 25, 50, 75 and 100.
            EmitMove(in, frame + 1 == s.frames ? s.target : s.from + (s.target - s.from) * t);
            break;
        }
        case Kind::Release: EmitUp(in); break;
        case Kind::Hold: break;
        case Kind::KeyPress: in.PushKey(s.key, frame == 0); break;
    }
    return s.done >= s.frames;
}

void ScriptedInput::Poll(Input& in) {
    for (const Immediate& e : immediate_) {
        switch (e.kind) {
            case ImmediateKind::Down: EmitDown(in, e.position); break;
            case ImmediateKind::Move: EmitMove(in, e.position); break;
            case ImmediateKind::Up: EmitUp(in); break;
            case ImmediateKind::Key: in.PushKey(e.key, e.down); break;
        }
    }
    immediate_.clear();
    // Immediate events have gone out first, so a drag starting now begins from where they left the
    // pointer. At most one step advances per Poll, and a finished one is removed so the next
    // starts a frame later.
    if (!steps_.empty() && PlayFrame(in, steps_.front())) steps_.pop_front();
}

}  // namespace engine
