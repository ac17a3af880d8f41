#pragma once
// The host's input source: the test's and the autopilot's scripted finger (ScriptedInput), and, when
// one is given, an input script (input_script.hpp) played step by step on the frames' input samples.
// The script looks at the UI as the previous frame left it, as a player's eye would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/input_script.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/scripted_input.hpp"

namespace engine {
class World;
class Selectable;
class GameObject;
}  // namespace engine

namespace vexaroo {

class ScriptPlayer final : public engine::IInputSource {
public:
    static constexpr int kDefaultLimitFrames = 600;  // ten seconds of frames

    explicit ScriptPlayer(engine::World& world) : world_(world) {}

    engine::ScriptedInput& scripted() { return scripted_; }

    void Play(InputScript script);
    bool playing() const { return script_.has_value(); }
    // The script has played out (or none was given).
    bool finished() const { return !script_ || (index_ >= script_->steps.size() && !failed_); }
    bool failed() const { return failed_; }
    // "FILE:LINE: step: reason" once failed.
    const std::string& error() const { return error_; }

    void Poll(engine::Input& input) override;

    // Elements matching a path (see input_script.hpp), in creation order, shown or not.
    static std::vector<engine::GameObject*> FindElements(engine::World& world, const std::string& path);
    // The control a tap on the path would press now: shown, interactable, on top at its centre.
    static engine::Selectable* FindTappable(engine::World& world, const std::string& path);

private:
    // Plays steps until one needs a later frame; false when the script stopped for good.
    void Run(engine::Input& input);
    void Next();
    void Fail(const std::string& reason);
    bool OverLimit();

    engine::World& world_;
    engine::ScriptedInput scripted_;
    std::optional<InputScript> script_;
    std::size_t index_ = 0;
    int waited_ = 0;  // frames the current step has waited
    int phase_ = 0;   // frames the current gesture has played
    engine::Vector2 at_{0, 0};
    engine::Selectable* pressed_ = nullptr;  // what the tap in progress pressed (compared, never used)
    int limit_ = kDefaultLimitFrames;
    bool failed_ = false;
    std::string error_;
};

}  // namespace vexaroo
