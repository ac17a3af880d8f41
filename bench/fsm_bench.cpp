// Cost of one state machine frame pass: a runner-sized machine (20 states, a few actions each).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/fsm.hpp"

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

// In the order fixed, update, late, the hooks take value from 0 to 0, 0.5 and 0.25, so each action
// costs a little arithmetic.
struct WorkAction : FSMAction {
    using FSMAction::FSMAction;
    float value = 0;
    void OnUpdate() override { value += 0.5f; }
    void OnLateUpdate() override { value -= 0.25f; }
    void OnFixedUpdate() override { value *= 0.99f; }
};

class BenchFSM : public FSM {
public:
    BenchFSM(int states, int actionsPerState) : FSM("Bench FSM") {
        for (int i = 0; i < states; ++i) {
            FSMState* s = AddState(i);
            all.push_back(s);
            for (int k = 0; k < actionsPerState; ++k) s->AddAction(&OwnAction(std::make_unique<WorkAction>(s)));
        }
        // Ids start at 0, so this needs at least two states.
        Begin(1);
    }
    std::vector<FSMState*> all;
};

void BM_FsmTick(benchmark::State& state) {
    BenchFSM fsm(20, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fsm.Tick();
        // Makes the compiler treat memory as read, so the actions' writes cannot be dropped from
        // the timed work.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
// 20, 80 and 320 actions in the whole machine.
BENCHMARK(BM_FsmTick)->Arg(1)->Arg(4)->Arg(16);

// A whole frame: physics step, frame and late frame.
void BM_FsmFrame(benchmark::State& state) {
    BenchFSM fsm(20, 4);
    for (auto _ : state) {
        fsm.FixedTick();
        fsm.Tick();
        fsm.LateTick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FsmFrame);

// Leaving one state and entering the next.
void BM_FsmChangeState(benchmark::State& state) {
    BenchFSM fsm(20, 4);
    std::size_t next = 0;
    for (auto _ : state) {
        fsm.ChangeToState(fsm.all[next]);
        // Wraps from 19 to 0; the machine begins in state 1, so even the first change, to index 0,
        // goes to another state.
        next = (next + 1) % fsm.all.size();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FsmChangeState);

}  // namespace
