// The machine's per-frame passes and its state changes allocate nothing.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "alloc_counter.hpp"
#include "foundation/fsm.hpp"

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;
using testing_support::AllocationCount;

// Only increments an integer, so the probe adds no allocations of its own. The five callbacks
// share one count, which shows that the action ran but not in which pass.
struct CountingAction : FSMAction {
    using FSMAction::FSMAction;
    int calls = 0;
    void OnEnter() override { ++calls; }
    void OnUpdate() override { ++calls; }
    void OnLateUpdate() override { ++calls; }
    void OnFixedUpdate() override { ++calls; }
    void OnExit() override { ++calls; }
};

// Moves to the next state every `period` updates, so frames also run exit and enter passes.
struct RotateAction : FSMAction {
    // Keeps a reference to the caller's pointer slot and not a copy of the pointer, so that slot
    // must outlive the action.
    RotateAction(FSMState* owner, FSM& machine, FSMState*& next, int period)
        : FSMAction(owner), machine_(machine), next_(next), period_(period) {}
    void OnUpdate() override {
        // With a period of 3 the change comes on updates 3, 6, 9 and so on. The count runs on
        // across visits, so each visit lasts a full period.
        if (++count_ % period_ == 0) machine_.ChangeToState(next_);
    }
    FSM& machine_;
    FSMState*& next_;
    int period_;
    int count_ = 0;
};

class RotatingFSM : public FSM {
public:
    static constexpr int kStates = 4;
    RotatingFSM() : FSM("Rotating FSM") {
        // All states are created before any is linked, because each one needs its successor; the
        // last wraps round, 3 to 0.
        for (int i = 0; i < kStates; ++i) states[static_cast<std::size_t>(i)] = AddState(i);
        for (int i = 0; i < kStates; ++i) {
            FSMState* s = states[static_cast<std::size_t>(i)];
            next[static_cast<std::size_t>(i)] = states[static_cast<std::size_t>((i + 1) % kStates)];
            for (int k = 0; k < 3; ++k) {
                auto& a = OwnAction(std::make_unique<CountingAction>(s));
                s->AddAction(&a);
                counters.push_back(&a);
            }
            // Added after the three counters, so they have had their update before the change ends
            // the pass. The periods are 3, 4, 5 and 6 updates.
            s->AddAction(&OwnAction(std::make_unique<RotateAction>(s, *this, next[static_cast<std::size_t>(i)], 3 + i)));
        }
    }
    std::array<FSMState*, kStates> states{};
    // The rotate actions refer to these elements, so their addresses must not change; a fixed
    // array guarantees that.
    std::array<FSMState*, kStates> next{};
    std::vector<CountingAction*> counters;
};

// Guards the next test: if the counter saw nothing, its expected zero would prove nothing.
TEST(FsmAllocation, CounterSeesAllocations) {
    AllocationCount count;
    auto p = std::make_unique<int>(1);
    count.Stop();
    EXPECT_EQ(count.allocations(), 1u);
}

TEST(FsmAllocation, TicksAndStateChangesAllocateNothing) {
    RotatingFSM fsm;
    // Building the machine and entering the first state happen before the scope opens, so their
    // allocations don't count.
    fsm.Begin(0);
    int changes = 0;
    AllocationCount count;
    // One round through the four states takes 3 + 4 + 5 + 6 = 18 updates. 2000 frames hold 111
    // rounds, which makes 444 changes, above the 400 demanded below.
    for (int frame = 0; frame < 2000; ++frame) {
        FSMState* before = fsm.currentState();
        fsm.FixedTick();
        fsm.Tick();
        fsm.LateTick();
        if (fsm.currentState() != before) ++changes;
    }
    count.Stop();
    EXPECT_EQ(count.allocations(), 0u);
    EXPECT_GT(changes, 400);  // the loop really went through exit and enter passes
    for (CountingAction* c : fsm.counters) EXPECT_GT(c->calls, 0);
}

}  // namespace
