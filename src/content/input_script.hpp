#pragma once
// Input scripts: a plain-text list of steps that plays a session through the real input path (the same
// touches, mouse buttons and keys a player makes), used by --script, written by --record, and read by
// the end-to-end tests. One step a line; '#' starts a comment; blank lines are skipped.
//
//   tap PATH                 wait until the element is shown and clickable (nothing covers it), then tap
//                            its centre (finger down this frame, up the next)
//   tap X Y                  tap at a point (pixels, origin bottom-left)
//   drag X1 Y1 X2 Y2 [N]     finger down at X1 Y1, moves to X2 Y2 over N frames (default 10), lifts
//   key NAME                 press and release a key (escape, space, return, left, right, up, down, f11, a-z)
//   wait N                   let N frames pass
//   wait screen NAME         until that screen (UiMainLobby, ShopCharacter, LuckyWheel, ...) is shown
//   wait usable PATH         until the control is shown and can be pressed
//   wait unusable PATH       until the control (which must exist) cannot be pressed or is hidden
//   background, foreground   the game leaves / regains the foreground
//   limit N                  the waits and taps after this give up after N frames (default 600)
// and the raw events --record writes, each played on the frame it is met:
//   down FINGER X Y, move FINGER X Y, up FINGER [X Y], cancel FINGER
//   key NAME down|up, mouse left|right|middle down|up, pointer X Y
//
// PATH is an element's name or the end of its name path ("LuckyWheel/BtnClose"); where several match,
// the one that is shown and on top counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"

namespace vexaroo {

struct ScriptStep {
    enum class Kind {
        Event,  // a raw input event
        TapPath,
        TapAt,
        Drag,
        KeyPress,
        Wait,
        WaitScreen,
        WaitUsable,
        WaitUnusable,
        Background,
        Foreground,
        Limit,
    };
    Kind kind = Kind::Wait;
    int line = 0;         // in the script file, from 1
    std::string text;     // the line as written, for messages
    std::string name;     // path or screen
    engine::InputEvent event{engine::InputEvent::Kind::Move, 0, false, {0, 0}};
    engine::Vector2 from{0, 0};
    engine::Vector2 to{0, 0};
    int frames = 0;
};

struct InputScript {
    std::string file;  // for messages
    std::vector<ScriptStep> steps;
};

// Null with "FILE:LINE: reason" in error at the first line that is not a step.
std::optional<InputScript> ParseInputScript(std::string_view text, const std::string& file, std::string& error);
// Reads and parses a file; a file that cannot be read is an error too.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

// The step line that replays one raw event.
std::string FormatScriptEvent(const engine::InputEvent& event);

// Key names as scripts write them; None for an unknown name.
engine::KeyCode KeyFromScriptName(std::string_view name);
std::string_view ScriptNameOfKey(engine::KeyCode key);

// The text of the format, for --help.
const char* InputScriptHelp();

}  // namespace vexaroo
