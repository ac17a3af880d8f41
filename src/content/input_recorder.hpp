#pragma once
// Writes a session's input as an input script (input_script.hpp): every raw event the frames sampled,
// with waits between, and a last wait up to the final frame, so that the same seed, data and script
// replay the same session frame for frame.
#include <cstdint>
#include <string>

namespace engine {
class Input;
}

namespace vexaroo {

class InputRecorder {
public:
    // Starts listening to the input's events (from its next frame).
    explicit InputRecorder(engine::Input& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The script so far, ending with a wait up to the frames sampled now.
    std::string Script() const;
    // Writes Script() to a file; false with a reason when it cannot.
    bool Write(const std::string& path, std::string& error) const;

private:
    engine::Input& input_;
    std::string lines_;
    std::int64_t cursor_ = 0;  // the frame the lines have reached
    std::int64_t events_ = 0;
};

}  // namespace vexaroo
