/*
 * Turns the events an input reports through its observer into script lines, with wait steps for
 * the frames between them.
 */
#include "content/input_recorder.hpp"

#include <fstream>

#include "content/input_script.hpp"
#include "engine/input/input.hpp"

namespace vexaroo {

InputRecorder::InputRecorder(engine::Input& input) : input_(input) {
    cursor_ = input.framesSampled();
    lines_ = "# recorded input: replay with --script (same --seed and designer data, add --no-autopilot)\n";
    input.SetObserver([this](std::int64_t frame, const engine::InputEvent& e) {
        // An event at frame 7 when the lines stand at 4 first adds "wait 3"; events of one frame
        // follow each other without a wait.
        if (frame > cursor_) lines_ += "wait " + std::to_string(frame - cursor_) + "\n";
        cursor_ = std::max(cursor_, frame);
        lines_ += FormatScriptEvent(e);
        lines_ += '\n';
        ++events_;
    });
}

// The observer captures this, so it must be gone before the recorder is.
InputRecorder::~InputRecorder() { input_.SetObserver({}); }

std::string InputRecorder::Script() const {
    std::string out = lines_;
    const std::int64_t end = input_.framesSampled();
    // Added to the copy only, so recording can go on.
    if (end > cursor_) out += "wait " + std::to_string(end - cursor_) + "\n";
    return out;
}

bool InputRecorder::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << Script();
    if (!out) {
        error = "cannot write the recorded input to " + path;
        return false;
    }
    return true;
}

}  // namespace vexaroo
