#pragma once
// An animator controller: the shared asset every Animator runs its own copy of. Parameters with their
// defaults, layers, states (optionally grouped in sub-state machines), transitions and the behaviours
// attached to states. Built once in code (or by the content loader from designer data), then shared as
// std::shared_ptr<const AnimatorController>.
//
//   auto c = std::make_shared<AnimatorController>("Runner");
//   c->AddTrigger("Jump");
//   int base = c->AddLayer("Base Layer");
//   c->AddState(base, "Run", 0.8f, /*loop*/ true);
//   c->AddState(base, "Jump", 0.5f);
//   c->AddTransition(base, "Run", "Jump").When(AnimatorConditionMode::If, "Jump");
//   c->AddTransition(base, "Jump", "Run").WithExitTime(1.0f);
//
// Switching is instant: a transition's duration is kept for the renderer's blending, not waited for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/state_machine_behaviour.hpp"
#include "engine/core/hash.hpp"

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    std::int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot read bools and triggers; Greater, Less, Equals, NotEqual compare ints and floats.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::int32_t parameter = 0;  // parameter name hash
    float threshold = 0;
};

constexpr int kAnyState = -1;

struct AnimatorTransition {
    int from = kAnyState;  // state index, or kAnyState
    int to = -1;           // state index; -1 marks a transition whose target was not found (never taken)
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;
    bool canTransitionToSelf = true;  // Any State transitions only
    std::vector<AnimatorCondition> conditions;

    AnimatorTransition& When(AnimatorConditionMode mode, std::string_view parameter, float threshold = 0) {
        conditions.push_back({mode, StringToHash(parameter), threshold});
        return *this;
    }
    AnimatorTransition& WithExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& WithDuration(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& ToSelf(bool allowed) {
        canTransitionToSelf = allowed;
        return *this;
    }
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorStateMachine {
    std::string path;  // "Base Layer" for the root, "Base Layer.Air.Flip" for nested ones
    std::int32_t pathHash = 0;
    int parent = -1;  // machine index; -1 for the root
    std::vector<BehaviourFactory> behaviours;  // act on every state inside
};

struct AnimatorState {
    std::string name;
    std::int32_t nameHash = 0;
    std::int32_t fullPathHash = 0;
    float length = 1;  // seconds
    bool loop = false;
    float speed = 1;
    int machine = 0;  // index into the layer's machines; 0 is the root
    std::vector<BehaviourFactory> behaviours;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = -1;
    std::vector<AnimatorStateMachine> machines;  // [0] is the layer's root machine
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in priority order: Any State ones are tried first

    int FindState(std::int32_t shortOrFullHash) const;
    int FindMachine(std::int32_t pathHash) const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    int AddFloat(std::string_view name, float defaultValue = 0);
    int AddInt(std::string_view name, int defaultValue = 0);
    int AddBool(std::string_view name, bool defaultValue = false);
    int AddTrigger(std::string_view name);
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int FindParameter(std::int32_t nameHash) const;  // -1 when missing

    int AddLayer(std::string_view name, float defaultWeight = 1);
    // subPath "Air/Flip" nests Flip inside Air; missing parents are created. Returns the machine index.
    int AddStateMachine(int layer, std::string_view subPath);
    // The first state of a layer becomes its default. machinePath as for AddStateMachine ("" = root).
    int AddState(int layer, std::string_view name, float length, bool loop = false, float speed = 1,
                 std::string_view machinePath = {});
    void SetDefaultState(int layer, std::string_view state);

    // The returned reference stays valid until the next Add call; configure it right away.
    AnimatorTransition& AddTransition(int layer, std::string_view from, std::string_view to);
    AnimatorTransition& AddAnyStateTransition(int layer, std::string_view to);

    void AddStateBehaviour(int layer, std::string_view state, BehaviourFactory factory);
    void AddMachineBehaviour(int layer, std::string_view machinePath, BehaviourFactory factory);
    template <class T, class... Args>
    void AddStateBehaviour(int layer, std::string_view state, Args... args) {
        AddStateBehaviour(layer, state, BehaviourFactory([=] { return std::make_unique<T>(args...); }));
    }
    template <class T, class... Args>
    void AddMachineBehaviour(int layer, std::string_view machinePath, Args... args) {
        AddMachineBehaviour(layer, machinePath, BehaviourFactory([=] { return std::make_unique<T>(args...); }));
    }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    const AnimatorLayer& layer(int index) const { return layers_[static_cast<std::size_t>(index)]; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }

    // The hash a behaviour receives in OnStateMachineEnter/Exit for layer's machine at subPath ("Air/Flip").
    std::int32_t MachinePathHash(int layer, std::string_view subPath) const;

private:
    int AddParameter(std::string_view name, AnimatorParameterType type);
    AnimatorLayer* LayerAt(int index, const char* caller);
    int StateIndex(const AnimatorLayer& layer, std::string_view state, const char* caller) const;
    static std::string MachinePath(const AnimatorLayer& layer, std::string_view subPath);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
    AnimatorTransition discarded_;  // handed out when the layer does not exist
};

}  // namespace engine
