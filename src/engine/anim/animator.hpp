#pragma once
// Runs an AnimatorController for one object: parameter values, each layer's current state and its
// normalized time, and this animator's own behaviour instances.
//
// The animator evaluates in LateUpdate, after every Update, routine and tween of the frame had the
// chance to set parameters. Per layer and frame: a queued Play (or, on the first frame, the default
// state) is entered; the current state's time advances by delta * speed * state speed / length; then at
// most one transition is taken (Any State ones first, then the current state's, in the order they were
// added) and the triggers its conditions read are consumed. Without a switch, OnStateUpdate runs.
// Setting or reading a parameter by id never allocates; unknown ids are ignored (read as the type's
// default) and logged once per animator.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/animator_state_info.hpp"
#include "engine/anim/state_machine_behaviour.hpp"
#include "engine/core/component.hpp"

namespace engine {

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

class Animator : public Component {
public:
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Off: deactivating the object sends every layer back to its default state and parameters to
    // their defaults, so a pooled character starts clean.
    bool keepStateOnDisable = false;

    // Instantiates this animator's behaviours and resets parameters and layers.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(std::int32_t id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(std::int32_t id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(std::int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(std::int32_t id) const;
    bool HasParameter(std::int32_t id) const { return FindParam(id) != nullptr; }

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 when missing
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]

    // Switches on the next evaluation. layer -1: the first layer that has the state.
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0);
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int /*layer*/) const { return false; }

    // One evaluation by an explicit delta (the frame's LateUpdate calls it with the clock's delta).
    void Tick(float delta);

    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : owned_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetBehaviours(std::vector<T*>& out) const {
        for (const auto& b : owned_)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
    }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct ParamValue {
        std::int32_t id;
        AnimatorParameterType type;
        float f;
        int i;
        bool b;  // bools and triggers
    };
    struct LayerRuntime {
        int state = -1;  // -1 until the first evaluation enters the default state
        float normalizedTime = 0;
        float previousTime = 0;
        float weight = 1;
        int pendingState = -1;
        float pendingTime = 0;
        // Offsets into behaviourLists_: per state, the behaviours acting on it; per machine, its own.
        std::size_t stateListBase = 0;
        std::size_t machineListBase = 0;
        // Offsets into candidateStart_ (per state) and conditionStart_ (per transition).
        std::size_t candidateBase = 0;
        std::size_t conditionBase = 0;
        // The state whose transitions were all found closed at paramsVersion_ == quietVersion, none of
        // them waiting on an exit time: until a parameter is written they stay closed (-1: none known).
        int quietState = -1;
        std::uint32_t quietVersion = 0;
    };
    using List = std::vector<StateMachineBehaviour*>;

    ParamValue* FindParam(std::int32_t id);
    const ParamValue* FindParam(std::int32_t id) const;
    ParamValue* Writable(std::int32_t id, AnimatorParameterType type);
    const ParamValue* Readable(std::int32_t id, AnimatorParameterType type) const;
    void WarnOnce(std::int32_t id, const char* what) const;
    void ResetParameters();
    void ResetLayers();
    void TickLayer(int layerIndex, float delta);
    int PickTransition(int layerIndex) const;
    bool ConditionHolds(const AnimatorCondition& c, const ParamValue* p) const;
    void IndexTransitions();
    void SwitchTo(int layerIndex, int toState, float normalizedTime);
    void EnterMachines(int layerIndex, int machine, int stopAt);
    AnimatorStateInfo InfoFor(int layerIndex, int state, float normalizedTime) const;
    const List& StateList(int layerIndex, int state) const;
    const List& MachineList(int layerIndex, int machine) const;
    void SetBehavioursActive(bool active);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    std::uint32_t paramsVersion_ = 0;  // goes up with every parameter write
    std::vector<std::unique_ptr<StateMachineBehaviour>> owned_;
    std::vector<List> behaviourLists_;
    // Worked out once per controller: for each state, the transitions that may leave it (its own and
    // the Any State ones, in priority order), and for each condition the index of its parameter (-1:
    // none), so an evaluation neither walks every transition nor searches the parameters by name.
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> candidateStart_;  // per layer and state, then one past the layer's last
    std::vector<std::int32_t> conditionParam_;
    std::vector<std::uint32_t> conditionStart_;  // per layer and transition
    mutable std::vector<std::int32_t> warned_;
    bool ticking_ = false;
};

}  // namespace engine
