#include "runners/bot_fsm.hpp"

#include <memory>

#include "game/trace.hpp"
#include "runners/bot_actions.hpp"
#include "runners/bot_controll.hpp"

namespace vexaroo {
namespace {

template <class A>
Common::FSM::FSMAction* AddWithAction(BotFSM& fsm, BotControll& bot, BotState id) {
    Common::FSM::FSMState* state = fsm.AddState(static_cast<std::int32_t>(id));
    A& action = fsm.OwnAction(std::make_unique<A>(bot, state));
    state->AddAction(&action);
    return &action;
}

}  // namespace

BotFSM::BotFSM(BotControll& bot) : FSM("Bot FSM") {
    using S = BotState;
    auto add = [&]<class A>(S id) { actions_[static_cast<std::size_t>(id)] = AddWithAction<A>(*this, bot, id); };
    add.operator()<BotIdleAction>(S::Idle);
    add.operator()<BotRunAction>(S::Run);
    add.operator()<BotClimbAction>(S::Climb);
    add.operator()<BotClimbBatManAction>(S::ClimbBatMan);
    add.operator()<BotFlyAction>(S::Fly);
    add.operator()<BotFlyIronManAction>(S::FlyIronMan);
    add.operator()<BotJumpAction>(S::Jump);
    add.operator()<BotSwimAction>(S::Swim);
    add.operator()<BotFrozenManAction>(S::FrozenMan);
    add.operator()<BotChangeHeroAction>(S::ChangeHero);
    add.operator()<BotPunchAction>(S::Punch);
    add.operator()<BotPunchRockManAction>(S::PunchRockMan);
    add.operator()<BotAttackThorAction>(S::AttackThor);
    add.operator()<BotClimbBlackPantherAction>(S::ClimbBlackPanther);
    add.operator()<BotFlyDoctorStrangeAction>(S::FlyDoctorStrange);
    add.operator()<BotSwimKingSharkAction>(S::SwimKingShark);
    add.operator()<BotBoxingAction>(S::Boxing);
    add.operator()<BotTrapAction>(S::Trap);
    add.operator()<BotDieAction>(S::Die);
    add.operator()<BotWinAction>(S::Win);
}

void BotFSM::ChageState(BotState state) {
    const int value = static_cast<int>(state);
    if (value < 0 || value >= kStateCount) return;
    if (Trace::Enabled()) Trace::Event("runner_state", {{"runner", "bot"}, {"state", EnumName(state)}});
    ChangeToState(GetState(value));
}

}  // namespace vexaroo
