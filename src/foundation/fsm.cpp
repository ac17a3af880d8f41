/*
 * Runs the callbacks of a state machine whose states and transitions are looked up by integer id.
 * An event sent to a state is passed to its machine, which asks the current state for a
 * destination; if there is one, the old state gets its exit pass, the current pointer moves, and
 * the new state gets its enter pass. Enter, exit and the three ticks share one pass routine and
 * differ only in the function pointer they hand it. A state must be added before Begin can make it
 * current; until then ticks do nothing and events only log a warning.
 */
#include "foundation/fsm.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"
#include "foundation/type_name.hpp"

namespace Common::FSM {
namespace {
// One processor per callback, plain functions: passes neither build nor capture anything.
void CallEnter(FSMAction& a) { a.OnEnter(); }
void CallUpdate(FSMAction& a) { a.OnUpdate(); }
void CallLateUpdate(FSMAction& a) { a.OnLateUpdate(); }
void CallFixedUpdate(FSMAction& a) { a.OnFixedUpdate(); }
void CallExit(FSMAction& a) { a.OnExit(); }
}  // namespace

// typeid looks at the object itself, and FSMAction has virtual functions, so a subclass shows its
// own class name without overriding this.
std::string FSMAction::ToString() const { return vexaroo::DemangledTypeName(typeid(*this)); }

// ---- FSMState -------------------------------------------------------------------------------------

void FSMState::AddTransition(std::int32_t id, FSMState* destinationState) {
    if (transitionMap_.contains(id)) {
        engine::Log::Error("state " + std::to_string(id_) + " already contains transition for " + std::to_string(id));
        return;
    }
    // A null destination is stored too; SendEvent then treats the event as one without a
    // transition.
    transitionMap_.emplace(id, destinationState);
}

FSMState* FSMState::GetTransition(std::int32_t eventId) const {
    auto it = transitionMap_.find(eventId);
    return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (!action) return;
    // A second entry for the same object would make it hear every callback twice in a pass.
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        engine::Log::Warning("This state already contains " + action->ToString());
        return;
    }
    if (action->GetOwner() != this) engine::Log::Warning("This state doesn't own " + action->ToString());
    actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return false;
    // Erasing keeps the others in order, and with it their callback order. The action is only
    // unlisted, not destroyed.
    actions_.erase(it);
    return true;
}

// The machine resolves the event against its current state, which need not be this one.
void FSMState::SendEvent(std::int32_t eventId) { owner_->SendEvent(eventId); }

// ---- FSM ------------------------------------------------------------------------------------------

FSMState* FSM::AddState(std::int32_t name) {
    if (stateMap_.contains(name)) {
        engine::Log::Warning("The FSM already contains: " + std::to_string(name));
        return nullptr;
    }
    auto state = std::make_unique<FSMState>(name, this);
    // The address is taken before the pointer moves into the map, and it stays valid because the
    // map holds the state by pointer.
    FSMState* raw = state.get();
    stateMap_.emplace(name, std::move(state));
    return raw;
}

FSMState* FSM::GetState(std::int32_t id) const {
    auto it = stateMap_.find(id);
    return it == stateMap_.end() ? nullptr : it->second.get();
}

void FSM::Begin(std::int32_t stateId) {
    FSMState* state = GetState(stateId);
    if (!state) {
        engine::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    ChangeToState(state);
}

void FSM::ChangeToState(FSMState* state) {
    if (!state) return;  // once a state is current, the machine never goes back to having none
    // The old state is still current during its exit pass, so GetCurrentState gives the old id
    // inside OnExit and the new id inside OnEnter.
    if (currentState_) ExitState(currentState_);
    currentState_ = state;
    EnterState(state);
}

void FSM::EnterState(FSMState* state) { ProcessStateAction(state, &CallEnter); }
void FSM::ExitState(FSMState* state) { ProcessStateAction(state, &CallExit); }

void FSM::Tick() {
    if (currentState_) ProcessStateAction(currentState_, &CallUpdate);
}
void FSM::LateTick() {
    if (currentState_) ProcessStateAction(currentState_, &CallLateUpdate);
}
void FSM::FixedTick() {
    if (currentState_) ProcessStateAction(currentState_, &CallFixedUpdate);
}

FSMState* FSM::ResolveTransition(std::int32_t eventId) const {
    return currentState_ ? currentState_->GetTransition(eventId) : nullptr;
}

void FSM::SendEvent(std::int32_t eventId) {
    if (FSMState* destination = ResolveTransition(eventId)) {
        ChangeToState(destination);
        return;
    }
    // Before the first state there is no id to name; say so rather than invent one.
    const std::string stateText = currentState_ ? std::to_string(currentState_->GetId()) : std::string("(none)");
    engine::Log::Warning("The current state " + stateText + " of FSM " + name_ + " has no transition for event " +
                         std::to_string(eventId));
}

void FSM::ProcessStateAction(FSMState* state, StateActionProcessor processor) {
    if (!state) return;
    const std::vector<FSMAction*>& actions = state->GetActions();
    if (actions.empty()) return;
    // The pass remembers the machine's current state rather than the `state` argument, so
    // EnterState on a state that is not current still reaches its actions.
    FSMState* const passState = currentState_;
    // Index walk with the size re-read every round: actions added meanwhile are reached, and an action
    // that changed state ends the pass before the old state's later actions hear anything.
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (currentState_ != passState) return;
        processor(*actions[i]);
    }
}

}  // namespace Common::FSM
