#pragma once
// Where raw pointer and key events come from: a desktop window, a phone, or a script. A source only
// reports what happened (finger down here, moved there, up); Input works out the touch phases.
namespace engine {

class Input;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Called once at the start of every frame; reports the events since the previous poll through
    // Input's Push* methods.
    virtual void Poll(Input& input) = 0;
};

// Reports nothing: the default, so a headless world runs without a backend.
class NullInputSource final : public IInputSource {
public:
    void Poll(Input&) override {}
};

}  // namespace engine
