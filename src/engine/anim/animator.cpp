/*
 * Runs the layered state machines of a controller: parameters written from outside open
 * transitions, and behaviours attached to states and machines are told of each enter, exit and
 * update. setController builds the runtime tables beside the shared definition, which stays
 * untouched. Each LateUpdate ticks the layers in order; a tick enters a pending or default state
 * if there is one to enter, advances the time, and then either takes one transition or sends
 * updates. paramsVersion_ ties the two sides together: writing a parameter raises it, which wakes
 * a layer resting on unchanged conditions.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
// There is no default case, so a compiler can warn when an enumerator is added; the last return
// covers values outside the enum.
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// ---- Controller binding ---------------------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // During a tick, TickLayer and SwitchTo hold references into the layers and loop over
    // behaviour lists. A behaviour that swapped the controller from its callback would destroy
    // them underneath.
    if (ticking_) {
        Log::Error("Animator: the controller cannot change while the animator evaluates");
        return;
    }
    // Read before the teardown, so the new behaviours start in the state the animator is in. If it
    // is not active yet, OnEnable switches them on later.
    const bool active = isActiveAndEnabled() && awoken();
    // The old behaviours must hear this while they still exist: owned_ holds the instances, and
    // the lists cleared after it only point to them.
    SetBehavioursActive(false);
    owned_.clear();
    behaviourLists_.clear();
    layers_.clear();
    params_.clear();
    controller_ = std::move(controller);
    // Without a controller there are no layers and no parameters, and Tick returns at once.
    if (!controller_) return;

    for (int li = 0; li < controller_->layerCount(); ++li) {
        const AnimatorLayer& def = controller_->layer(li);
        LayerRuntime rt;
        // behaviourLists_ is one flat array for the layers: each adds a list per machine, then a
        // list per state, and the two bases mark where these start. With 2 machines and 3 states
        // in layer 0, lists 0 and 1 are machines, 2 to 4 are states, and layer 1 begins at 5.
        rt.machineListBase = behaviourLists_.size();
        for (const AnimatorStateMachine& m : def.machines) {
            List list;
            // One instance is made per machine and shared by the states inside it, so its fields
            // survive a change between those states. A factory that returns nothing is skipped.
            for (const BehaviourFactory& make : m.behaviours)
                if (auto b = make()) {
                    list.push_back(b.get());
                    owned_.push_back(std::move(b));
                }
            // Pushed even when empty, because lists are found by position alone.
            behaviourLists_.push_back(std::move(list));
        }
        rt.stateListBase = behaviourLists_.size();
        for (const AnimatorState& s : def.states) {
            // Enclosing machines' behaviours first (outermost first), then the state's own.
            List list;
            std::vector<int> chain;
            // The climb collects the innermost machine first, so the chain is read backwards: a
            // state in machine 2, inside 1, inside 0, gives 2, 1, 0 and its list starts with the
            // behaviours of 0.
            for (int m = s.machine; m >= 0; m = def.machines[static_cast<std::size_t>(m)].parent) chain.push_back(m);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const List& ml = behaviourLists_[rt.machineListBase + static_cast<std::size_t>(*it)];
                list.insert(list.end(), ml.begin(), ml.end());
            }
            for (const BehaviourFactory& make : s.behaviours)
                if (auto b = make()) {
                    list.push_back(b.get());
                    owned_.push_back(std::move(b));
                }
            behaviourLists_.push_back(std::move(list));
        }
        layers_.push_back(rt);
    }
    ResetParameters();
    IndexTransitions();  // after the parameters: it points into them
    ResetLayers();
    if (active) SetBehavioursActive(true);
}

// Flattens the transitions so that PickTransition looks only at those that can leave the present
// state. candidates_ holds transition indices state by state, in definition order, and
// candidateStart_ tells where each state's run begins. The condition tables do the same for the
// parameter each condition reads.
void Animator::IndexTransitions() {
    candidates_.clear();
    candidateStart_.clear();
    conditionParam_.clear();
    conditionStart_.clear();
    for (int li = 0; li < controller_->layerCount(); ++li) {
        const AnimatorLayer& def = controller_->layer(li);
        LayerRuntime& rt = layers_[static_cast<std::size_t>(li)];
        rt.candidateBase = candidateStart_.size();
        for (int state = 0; state < static_cast<int>(def.states.size()); ++state) {
            candidateStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
            for (std::size_t i = 0; i < def.transitions.size(); ++i) {
                const AnimatorTransition& t = def.transitions[i];
                if (t.to < 0) continue;
                // With neither exit time nor conditions a transition would fire every frame: never taken.
                if (!t.hasExitTime && t.conditions.empty()) continue;
                // An any-state transition is listed under every state, but under its own target
                // only if it may go to itself. Other transitions appear only under their source
                // state.
                const bool leaves = t.from == kAnyState ? (t.canTransitionToSelf || t.to != state) : t.from == state;
                if (leaves) candidates_.push_back(static_cast<std::uint32_t>(i));
            }
        }
        // A closing entry per layer, so that entry s + 1 ends the run of state s for the last
        // state too. Runs of 2, 0 and 3 candidates in the first layer give the starts 0, 2, 2, 5.
        candidateStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
        rt.conditionBase = conditionStart_.size();
        // Goes over all transitions, also those skipped above, so the table can be indexed by
        // transition number. No closing entry is needed here, as the length comes from the
        // transition's own conditions.
        for (const AnimatorTransition& t : def.transitions) {
            conditionStart_.push_back(static_cast<std::uint32_t>(conditionParam_.size()));
            // The parameters keep their order for the controller's life (a reset rebuilds them alike).
            for (const AnimatorCondition& c : t.conditions) {
                const ParamValue* p = FindParam(c.parameter);
                // An index rather than a pointer, because ResetParameters clears and refills
                // params_. An unknown parameter becomes -1, and its condition then never holds.
                conditionParam_.push_back(p ? static_cast<std::int32_t>(p - params_.data()) : -1);
            }
        }
    }
}

void Animator::SetBehavioursActive(bool active) {
    for (const auto& b : owned_) b->SetAnimatorActive(active);
}

// Going back to the defaults counts as a write, so the version is raised and resting layers look
// at their conditions again.
void Animator::ResetParameters() {
    ++paramsVersion_;
    params_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        params_.push_back({p.nameHash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
}

// State -1 means not started: the next tick enters a state with its enter callbacks, and the state
// dropped here gets no exit callback. A quietState of -1 matches no real state, so the first pick
// is always evaluated. A pending Play is dropped as well.
void Animator::ResetLayers() {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRuntime& l = layers_[i];
        l.state = -1;
        l.normalizedTime = l.previousTime = 0;
        l.pendingState = -1;
        l.quietState = -1;
        l.weight = controller_->layer(static_cast<int>(i)).defaultWeight;
    }
}

// ---- Parameters -----------------------------------------------------------------------------------

Animator::ParamValue* Animator::FindParam(std::int32_t id) {
    // The pointer is good only until params_ is next cleared or refilled.
    for (ParamValue& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

const Animator::ParamValue* Animator::FindParam(std::int32_t id) const {
    for (const ParamValue& p : params_)
        if (p.id == id) return &p;
    return nullptr;
}

// One warning per id, whatever the misuse: after a wrong read, a wrong write of the same id stays
// silent. While logging is off nothing is recorded, so the id can still be reported later.
void Animator::WarnOnce(std::int32_t id, const char* what) const {
    if (!Log::Enabled()) return;
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    const ParamValue* p = FindParam(id);
    std::string message = "Animator on " + gameObject().name() + ": ";
    if (p)
        message += std::string(what) + " used on " + TypeName(p->type) + " parameter " + std::to_string(id);
    else
        message += "no parameter with id " + std::to_string(id);
    Log::Warning(message);
}

// The gate for the setters. It raises the version even when the value written is the one already
// there, which costs one more evaluation but never misses a change. A wrong id or type returns
// null and leaves the version alone, so the setter does nothing.
Animator::ParamValue* Animator::Writable(std::int32_t id, AnimatorParameterType type) {
    ParamValue* p = FindParam(id);
    if (p && p->type == type) {
        ++paramsVersion_;
        return p;
    }
    WarnOnce(id, TypeName(type));
    return nullptr;
}

// Reading does not raise the version. The getters turn null into false or 0, so callers cannot
// tell a missing parameter from one holding that value.
const Animator::ParamValue* Animator::Readable(std::int32_t id, AnimatorParameterType type) const {
    const ParamValue* p = FindParam(id);
    if (p && p->type == type) return p;
    WarnOnce(id, TypeName(type));
    return nullptr;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (ParamValue* p = Writable(id, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::int32_t id) const {
    const ParamValue* p = Readable(id, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetInteger(std::int32_t id, int value) {
    if (ParamValue* p = Writable(id, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::int32_t id) const {
    const ParamValue* p = Readable(id, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::int32_t id, float value) {
    if (ParamValue* p = Writable(id, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::int32_t id) const {
    const ParamValue* p = Readable(id, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
// Stored like a bool. It stays set until a taken transition that lists it as a condition,
// ResetTrigger or a reset of the parameters clears it.
void Animator::SetTrigger(std::int32_t id) {
    if (ParamValue* p = Writable(id, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::int32_t id) {
    if (ParamValue* p = Writable(id, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::IsTriggerSet(std::int32_t id) const {
    const ParamValue* p = Readable(id, AnimatorParameterType::Trigger);
    return p && p->b;
}

// ---- Layers ---------------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (int i = 0; i < controller_->layerCount(); ++i)
        if (controller_->layer(i).name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

// Layers out of range are ignored, and a weight of 1.5 is stored as 1.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Only records the request; the switch happens when that layer next ticks, so a call from a
// callback does not nest one switch in another. A negative layer searches from layer 0 and stops
// at the first one that has the state. A second request for the same layer before its tick
// replaces the first.
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    if (!controller_) return;
    const int first = layer < 0 ? 0 : layer;
    // With 2 layers, asking for layer 5 gives first 5 and last 1, so the loop is empty and the
    // warning below is logged.
    const int last = layer < 0 ? layerCount() - 1 : std::min(layer, layerCount() - 1);
    for (int li = first; li <= last; ++li) {
        const int s = controller_->layer(li).FindState(stateHash);
        if (s < 0) continue;
        LayerRuntime& l = layers_[static_cast<std::size_t>(li)];
        l.pendingState = s;
        l.pendingTime = normalizedTime;
        return;
    }
    if (Log::Enabled())
        Log::Warning("Animator on " + gameObject().name() + ": Play of unknown state " + std::to_string(stateHash));
}

// The time is passed in rather than read from the layer, since GetCurrentStateInfo also describes
// a state not entered yet. A negative state gives an empty info.
AnimatorStateInfo Animator::InfoFor(int layerIndex, int state, float normalizedTime) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = controller_->layer(layerIndex).states[static_cast<std::size_t>(state)];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.length;
    info.normalizedTime = normalizedTime;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRuntime& l = layers_[static_cast<std::size_t>(layer)];
    // Before its first tick a layer reports its default state at time 0, which is what the tick
    // will enter unless a Play is pending.
    if (l.state < 0) return InfoFor(layer, controller_->layer(layer).defaultState, 0);
    return InfoFor(layer, l.state, l.normalizedTime);
}

// The list already includes the enclosing machines' behaviours, so state callbacks need no climb.
// MachineList below returns a machine's own behaviours only.
const Animator::List& Animator::StateList(int layerIndex, int state) const {
    return behaviourLists_[layers_[static_cast<std::size_t>(layerIndex)].stateListBase + static_cast<std::size_t>(state)];
}

const Animator::List& Animator::MachineList(int layerIndex, int machine) const {
    return behaviourLists_[layers_[static_cast<std::size_t>(layerIndex)].machineListBase +
                           static_cast<std::size_t>(machine)];
}

// ---- Evaluation -----------------------------------------------------------------------------------

bool Animator::ConditionHolds(const AnimatorCondition& c, const ParamValue* p) const {
    // A mode that does not fit the parameter's type never holds, not even a negative one: IfNot on
    // a float and NotEqual on a bool are both false.
    if (!p) return false;
    const bool flag = p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
    // Integers are compared as floats, which is exact up to 16777216 in size.
    const float value = p->type == AnimatorParameterType::Int ? static_cast<float>(p->i) : p->f;
    switch (c.mode) {
        case AnimatorConditionMode::If: return flag && p->b;
        case AnimatorConditionMode::IfNot: return flag && !p->b;
        case AnimatorConditionMode::Greater: return !flag && value > c.threshold;
        case AnimatorConditionMode::Less: return !flag && value < c.threshold;
        case AnimatorConditionMode::Equals: return !flag && value == c.threshold;
        case AnimatorConditionMode::NotEqual: return !flag && value != c.threshold;
    }
    return false;
}

int Animator::PickTransition(int layerIndex) const {
    // The first candidate whose exit time and conditions both pass wins, so the order in the
    // definition is the priority. Nothing is changed here; TickLayer uses up the triggers and
    // makes the switch.
    const AnimatorLayer& def = controller_->layer(layerIndex);
    const LayerRuntime& l = layers_[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& current = def.states[static_cast<std::size_t>(l.state)];
    const std::size_t at = l.candidateBase + static_cast<std::size_t>(l.state);
    for (std::uint32_t c = candidateStart_[at]; c < candidateStart_[at + 1]; ++c) {
        const std::uint32_t i = candidates_[c];
        const AnimatorTransition& t = def.transitions[i];
        if (t.hasExitTime) {
            const float e = t.exitTime;
            // With exit time 0.75, a step from 1.7 to 1.8 gives the floors 0 and 1 and passes,
            // while 1.8 to 1.9 gives 1 and 1 and is skipped. Conditions that come true between two
            // crossings wait for the next one. States that do not loop, and exit times of 1 or
            // more, use the other branch, which stays open once the time is reached.
            if (current.loop && e < 1.0f) {
                // A looping state offers the exit once per cycle, on the frame that crosses it.
                if (std::floor(l.normalizedTime - e) <= std::floor(l.previousTime - e)) continue;
            } else if (l.normalizedTime < e) {
                continue;
            }
        }
        const std::uint32_t first = conditionStart_[l.conditionBase + i];
        // Starts true so that a transition with an exit time and no conditions passes on time
        // alone.
        bool all = true;
        for (std::size_t k = 0; k < t.conditions.size(); ++k) {
            const std::int32_t param = conditionParam_[first + k];
            if (!ConditionHolds(t.conditions[k], param < 0 ? nullptr : &params_[static_cast<std::size_t>(param)])) {
                all = false;
                break;
            }
        }
        if (all) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SwitchTo(int layerIndex, int toState, float normalizedTime) {
    const AnimatorLayer& def = controller_->layer(layerIndex);
    LayerRuntime& l = layers_[static_cast<std::size_t>(layerIndex)];
    const int from = l.state;
    if (from >= 0) {
        const AnimatorStateInfo info = InfoFor(layerIndex, from, l.normalizedTime);
        for (StateMachineBehaviour* b : StateList(layerIndex, from))
            if (b->enabled()) b->OnStateExit(*this, info, layerIndex);
    }
    // Counts the steps up to machine 0, which serves as the root and has depth 0.
    auto depth = [&](int m) {
        int d = 0;
        for (; m > 0; m = def.machines[static_cast<std::size_t>(m)].parent) ++d;
        return d;
    };
    auto parentOf = [&](int m) { return def.machines[static_cast<std::size_t>(m)].parent; };
    // A first entry counts as coming from the root, so the machines around the new state below the
    // root are all entered.
    const int fromMachine = from >= 0 ? def.states[static_cast<std::size_t>(from)].machine : 0;
    const int toMachine = def.states[static_cast<std::size_t>(toState)].machine;
    // Nearest machine holding both states.
    int a = fromMachine, b = toMachine;
    // The deeper side is lifted until both are level, then both climb together until they meet.
    // With machine 3 inside 1, and 1 and 2 under root 0, going from 3 to 2 lifts 3 to 1, then both
    // to 0.
    for (int da = depth(a), db = depth(b); da != db;) {
        if (da > db) {
            a = parentOf(a);
            --da;
        } else {
            b = parentOf(b);
            --db;
        }
    }
    while (a != b) {
        a = parentOf(a);
        b = parentOf(b);
    }
    const int common = a;
    // The test for m > 0 stops at the root, which gets neither exit nor enter callbacks.
    for (int m = fromMachine; m != common && m > 0; m = parentOf(m))
        for (StateMachineBehaviour* beh : MachineList(layerIndex, m))
            if (beh->enabled()) beh->OnStateMachineExit(*this, def.machines[static_cast<std::size_t>(m)].pathHash);
    EnterMachines(layerIndex, toMachine, common);

    l.state = toState;
    l.normalizedTime = l.previousTime = normalizedTime;
    const AnimatorStateInfo info = InfoFor(layerIndex, toState, normalizedTime);
    for (StateMachineBehaviour* beh : StateList(layerIndex, toState))
        if (beh->enabled()) beh->OnStateEnter(*this, info, layerIndex);
}

// Climbs by recursion to the machine shared with the old state and sends the callbacks on the way
// back.
void Animator::EnterMachines(int layerIndex, int machine, int stopAt) {
    if (machine == stopAt || machine <= 0) return;
    const AnimatorStateMachine& m = controller_->layer(layerIndex).machines[static_cast<std::size_t>(machine)];
    EnterMachines(layerIndex, m.parent, stopAt);  // outermost first
    for (StateMachineBehaviour* beh : MachineList(layerIndex, machine))
        if (beh->enabled()) beh->OnStateMachineEnter(*this, m.pathHash);
}

void Animator::TickLayer(int layerIndex, float delta) {
    const AnimatorLayer& def = controller_->layer(layerIndex);
    LayerRuntime& l = layers_[static_cast<std::size_t>(layerIndex)];
    // A layer without states or without a default state never runs, so a Play on it stays pending.
    if (def.states.empty() || def.defaultState < 0) return;
    bool switched = false;
    if (l.pendingState >= 0) {
        const int s = l.pendingState;
        // Cleared before the switch, so a Play made by one of its callbacks is kept for the next
        // tick instead of being wiped.
        l.pendingState = -1;
        SwitchTo(layerIndex, s, l.pendingTime);
        switched = true;
    } else if (l.state < 0) {
        SwitchTo(layerIndex, def.defaultState, 0);
        switched = true;
    }
    const AnimatorState& s = def.states[static_cast<std::size_t>(l.state)];
    l.previousTime = l.normalizedTime;
    // Time is counted in state lengths and does not wrap: 0.5 seconds in a state of length 2 at
    // speed 1 add 0.25, and 2.5 is the middle of the third loop. The lower bound on the length
    // avoids a division by zero.
    l.normalizedTime += delta * speed * s.speed / std::max(s.length, 1e-4f);

    // A pose machine offers dozens of transitions from every state, and most frames write no parameter:
    // conditions on unchanged parameters give the answer they gave.
    const bool quiet = l.quietState == l.state && l.quietVersion == paramsVersion_;
    const int t = quiet ? -1 : PickTransition(layerIndex);
    if (t < 0 && !quiet) {
        const std::size_t at = l.candidateBase + static_cast<std::size_t>(l.state);
        // A layer may rest only if none of the state's candidates has an exit time, because there
        // the passing of time alone can open the way without any parameter write.
        bool waitsOnTime = false;
        for (std::uint32_t c = candidateStart_[at]; c < candidateStart_[at + 1] && !waitsOnTime; ++c)
            waitsOnTime = def.transitions[candidates_[c]].hasExitTime;
        if (!waitsOnTime) {
            l.quietState = l.state;
            l.quietVersion = paramsVersion_;
        }
    }
    if (t >= 0) {
        const AnimatorTransition& tr = def.transitions[static_cast<std::size_t>(t)];
        // Raised by hand, because the clearing below goes around Writable.
        ++paramsVersion_;  // its triggers are used up below
        // Cleared before SwitchTo, so a trigger that a callback sets again survives for a later
        // transition. Parameters are shared by the layers, so a trigger used here is gone for the
        // layers that tick after this one.
        for (const AnimatorCondition& c : tr.conditions)
            if (ParamValue* p = FindParam(c.parameter); p && p->type == AnimatorParameterType::Trigger) p->b = false;
        SwitchTo(layerIndex, tr.to, 0);
        return;
    }
    // A state entered in this tick has just had its enter callback; its first update comes with
    // the next tick, although its time has already moved on.
    if (switched) return;
    const AnimatorStateInfo info = InfoFor(layerIndex, l.state, l.normalizedTime);
    for (StateMachineBehaviour* beh : StateList(layerIndex, l.state))
        if (beh->enabled()) beh->OnStateUpdate(*this, info, layerIndex);
}

// The flag makes a Tick called from a behaviour return at once, and it is what setController
// checks. Layers run in index order, so a parameter written by a callback in layer 0 is seen by
// layer 1 in the same tick.
void Animator::Tick(float delta) {
    if (!controller_ || ticking_) return;
    ticking_ = true;
    for (int i = 0; i < layerCount(); ++i) TickLayer(i, delta);
    ticking_ = false;
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void Animator::OnEnable() { SetBehavioursActive(true); }

// With keepStateOnDisable set, state, time and parameters stay and enabling goes on from there.
// Otherwise everything starts over, and the behaviours hear of it only through SetAnimatorActive,
// not through an exit callback.
void Animator::OnDisable() {
    SetBehavioursActive(false);
    if (keepStateOnDisable || !controller_) return;
    ResetLayers();
    ResetParameters();
}

// Any mode other than Normal takes the unscaled time, so such an animator keeps moving while game
// time is slowed or stopped.
void Animator::LateUpdate() {
    const Time& t = world().time();
    Tick(updateMode == AnimatorUpdateMode::Normal ? t.deltaTime() : t.unscaledDeltaTime());
}

}  // namespace engine
