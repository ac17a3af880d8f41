#pragma once
// A small finite state machine: states keyed by integer id, each with an ordered list of actions that
// receive enter / update / late update / fixed update / exit callbacks. The machine does nothing on its
// own; its owner calls Tick, LateTick and FixedTick from its own frame callbacks and asks for changes.
//
// Ownership: the machine owns its states. A state only lists its actions (non-owning pointers); the
// concrete machine owns them, most simply through OwnAction(), which keeps them alive as long as the
// machine and hands back a reference that the concrete machine may keep in a field. An action must
// outlive every state it was added to. Nothing is ever removed from a machine except by RemoveAction.
//
// Every pass walks the live action list by index and re-reads its size after each call, so an action
// added during a pass is reached in the same pass; a pass stops as soon as the machine's current state
// differs from the one it started on (an action changed state). No pass allocates.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMState;

class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner_(owner) {}
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    FSMState* GetOwner() const { return owner_; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    // The text diagnostics show for this action: its class name unless a subclass says otherwise.
    virtual std::string ToString() const;

private:
    FSMState* owner_;
};

class FSMState {
public:
    FSMState(std::int32_t id, FSM* owner) : id_(id), owner_(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // Keeps the first destination when the event is already mapped (and logs an error).
    void AddTransition(std::int32_t id, FSMState* destinationState);
    FSMState* GetTransition(std::int32_t eventId) const;

    // Keeps one copy of an action object; an action owned by another state is added with a warning.
    void AddAction(FSMAction* action);
    bool RemoveAction(FSMAction* action);
    const std::vector<FSMAction*>& GetActions() const { return actions_; }

    void SendEvent(std::int32_t eventId);
    std::int32_t GetId() const { return id_; }
    FSM* GetOwner() const { return owner_; }

private:
    std::int32_t id_;
    FSM* owner_;
    std::unordered_map<std::int32_t, FSMState*> transitionMap_;
    std::vector<FSMAction*> actions_;
};

class FSM {
public:
    // Calls one callback of one action during a pass.
    using StateActionProcessor = void (*)(FSMAction& action);

    explicit FSM(std::string name) : name_(std::move(name)) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name_; }

    // Null (and a warning) when the id is taken; the existing state stays.
    FSMState* AddState(std::int32_t name);
    FSMState* GetState(std::int32_t id) const;

    // Changes to the state with this id; an unknown id only logs a warning.
    void Begin(std::int32_t stateId);
    // Exit pass over the current state (if any), then the enter pass over `state`. Changing to the state
    // that is already current leaves and enters it again. A null state is ignored.
    void ChangeToState(FSMState* state);
    // Enter pass over `state`; does not change the current state.
    void EnterState(FSMState* state);

    void Tick();
    void LateTick();
    void FixedTick();

    // Follows the current state's transition for the event; without one the state stays (warning).
    void SendEvent(std::int32_t eventId);

    // The id of the current state; -1 before the first change of state.
    std::int32_t GetCurrentState() const { return currentState_ ? currentState_->GetId() : -1; }
    FSMState* currentState() const { return currentState_; }

    // Keeps an action alive for the life of the machine and returns it.
    template <class A>
    A& OwnAction(std::unique_ptr<A> action) {
        A& ref = *action;
        ownedActions_.push_back(std::move(action));
        return ref;
    }

private:
    void ExitState(FSMState* state);
    FSMState* ResolveTransition(std::int32_t eventId) const;
    void ProcessStateAction(FSMState* state, StateActionProcessor processor);

    std::string name_;
    FSMState* currentState_ = nullptr;
    std::map<std::int32_t, std::unique_ptr<FSMState>> stateMap_;
    std::vector<std::unique_ptr<FSMAction>> ownedActions_;
};

}  // namespace Common::FSM
