#pragma once
// A scripted player for headless runs and end-to-end tests. Steps play one after another, a frame at
// a time (each poll is one frame):
//   Tap(p)          finger down at p this frame, up the next (2 frames)
//   Press(p)        finger down at p (1 frame)
//   DragTo(p, n)    the held finger moves to p in n equal steps (n frames)
//   Release()       the held finger lifts where it is (1 frame)
//   Hold(n)         nothing happens for n frames
//   KeyPress(k)     key down this frame, up the next (2 frames)
// The immediate calls (Down, Move, Up, Key) are reported at the very next poll, before the timeline.
// One finger plays the script and keeps its id through a drag; with Pointer::Mouse the script drives the
// left mouse button instead, as a desktop player would.
#include <deque>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/key_code.hpp"

namespace engine {

class ScriptedInput final : public IInputSource {
public:
    enum class Pointer { Touch, Mouse };
    explicit ScriptedInput(Pointer pointer = Pointer::Touch, int fingerId = 0)
        : pointer_(pointer), fingerId_(fingerId) {}

    ScriptedInput& Tap(Vector2 position);
    ScriptedInput& Press(Vector2 position);
    ScriptedInput& DragTo(Vector2 position, int frames);
    ScriptedInput& Release();
    ScriptedInput& Hold(int frames);
    ScriptedInput& KeyPress(KeyCode key);

    void Down(Vector2 position);
    void Move(Vector2 position);
    void Up();
    void Key(KeyCode key, bool down);

    // The timeline has played out (immediate calls not yet polled count as unfinished too).
    bool finished() const { return steps_.empty() && immediate_.empty(); }
    // Where the scripted finger is (or last was).
    Vector2 position() const { return position_; }
    bool pressed() const { return pressed_; }
    int fingerId() const { return fingerId_; }

    void Poll(Input& input) override;

private:
    enum class Kind { Tap, Press, Drag, Release, Hold, KeyPress };
    struct Step {
        Kind kind;
        Vector2 target{0, 0};
        int frames = 1;
        KeyCode key = KeyCode::None;
        int done = 0;            // frames of this step played
        Vector2 from{0, 0};      // drag start, fixed when the drag begins
    };
    enum class ImmediateKind { Down, Move, Up, Key };
    struct Immediate {
        ImmediateKind kind;
        Vector2 position{0, 0};
        KeyCode key = KeyCode::None;
        bool down = false;
    };

    void EmitDown(Input& in, Vector2 p);
    void EmitMove(Input& in, Vector2 p);
    void EmitUp(Input& in);
    // Plays one frame of the step; true when the step has finished.
    bool PlayFrame(Input& in, Step& s);

    Pointer pointer_;
    int fingerId_;
    Vector2 position_{0, 0};
    bool pressed_ = false;
    std::deque<Step> steps_;
    std::vector<Immediate> immediate_;
};

}  // namespace engine
