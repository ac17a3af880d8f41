/*
 * Builds the states of a runner's machine and reports state changes to the trace. AddRunnerStates
 * pairs each state id with an action type, and AddWithAction creates the state, hands the action
 * to the machine and links the two. The returned array is indexed by state value, which is how
 * ActionOf finds an action without a search. Its pointers are borrowed from the machine and must
 * not outlive it.
 */
#include "runners/runner_fsm.hpp"

#include <memory>

#include "game/trace.hpp"
#include "runners/runner_actions.hpp"

namespace vexaroo {
namespace {

// The state comes first because the action's constructor takes it.
template <class A>
Common::FSM::FSMAction* AddWithAction(Common::FSM::FSM& fsm, Runner& runner, characterState id) {
    Common::FSM::FSMState* state = fsm.AddState(static_cast<std::int32_t>(id));
    A& action = fsm.OwnAction(std::make_unique<A>(runner, state));
    state->AddAction(&action);
    return &action;
}

}  // namespace

void TraceRunnerState(const char* runnerName, std::string_view state) {
    if (Trace::Enabled()) Trace::Event("runner_state", {{"runner", runnerName}, {"state", std::string(state)}});
}

RunnerActions AddRunnerStates(Common::FSM::FSM& fsm, Runner& runner) {
    using S = characterState;
    // Starts as all null, so a state value without an add line below stays null and ActionOf would
    // dereference it. A new characterState value therefore needs its own line here.
    RunnerActions actions{};
    // The action type cannot be deduced from the id, hence the explicit operator() calls.
    auto add = [&]<class A>(S id) { actions[static_cast<std::size_t>(id)] = AddWithAction<A>(fsm, runner, id); };
    add.operator()<IdleAction>(S::Idle);
    add.operator()<RunAction>(S::Run);
    add.operator()<ClimbAction>(S::Climb);
    add.operator()<ClimbBatManAction>(S::ClimbBatMan);
    add.operator()<FlyAction>(S::Fly);
    add.operator()<FlyIronManAction>(S::FlyIronMan);
    add.operator()<JumpAction>(S::Jump);
    add.operator()<SwimAction>(S::Swim);
    add.operator()<FrozenManAction>(S::FrozenMan);
    add.operator()<ChangeHeroAction>(S::ChangeHero);
    add.operator()<PunchAction>(S::Punch);
    add.operator()<PunchRockManAction>(S::PunchRockMan);
    add.operator()<AttackThorAction>(S::AttackThor);
    add.operator()<ClimbBlackPantherAction>(S::ClimbBlackPanther);
    add.operator()<FlyDoctorStrangeAction>(S::FlyDoctorStrange);
    add.operator()<SwimKingSharkAction>(S::SwimKingShark);
    add.operator()<BoxingAction>(S::Boxing);
    add.operator()<TrapAction>(S::Trap);
    add.operator()<DieAction>(S::Die);
    add.operator()<CharacterWinAction>(S::Win);
    return actions;
}

}  // namespace vexaroo
