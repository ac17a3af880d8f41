// The state machine's passes, change rules and diagnostics.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "foundation/fsm.hpp"

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

// Writes "<tag>.<callback>" for every callback, then runs the hook set for that callback, if any.
class RecordingAction : public FSMAction {
public:
    // All actions write to the same journal by reference, so it shows the order of callbacks
    // across actions and states. The journal must outlive them.
    RecordingAction(FSMState* owner, std::string tag, std::vector<std::string>& journal)
        : FSMAction(owner), tag_(std::move(tag)), journal_(journal) {}
    std::function<void()> onEnter, onUpdate;

    void OnEnter() override { Note("enter", onEnter); }
    void OnUpdate() override { Note("update", onUpdate); }
    void OnLateUpdate() override { Note("late", nullptr); }
    void OnFixedUpdate() override { Note("fixed", nullptr); }
    void OnExit() override { Note("exit", nullptr); }

private:
    void Note(const char* what, const std::function<void()>& hook) {
        // The line is written before the hook runs, so a callback that changes state appears ahead
        // of the exits and enters it causes.
        journal_.push_back(tag_ + "." + what);
        if (hook) hook();
    }
    std::string tag_;
    std::vector<std::string>& journal_;
};

// Overrides the text by which an action is named in warnings, to show that the diagnostics ask
// ToString.
class NamedAction : public FSMAction {
public:
    using FSMAction::FSMAction;
    std::string ToString() const override { return "NamedAction(custom)"; }
};

class TwoStateFSM : public FSM {
public:
    TwoStateFSM() : FSM("Test FSM"), a(AddState(0)), b(AddState(1)) {}
    // Two separate steps: OwnAction gives the machine ownership, and AddAction puts the action
    // into the state's passes. The returned reference lets a test set hooks later.
    RecordingAction& Add(FSMState* state, std::string tag) {
        auto& action = OwnAction(std::make_unique<RecordingAction>(state, std::move(tag), journal));
        state->AddAction(&action);
        return action;
    }
    // Empties the journal as it returns it, so the next expectation sees only what happened since.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    FSMState* a;
    FSMState* b;
};

using Lines = std::vector<std::string>;

class FsmTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        // The log is shared by the whole process, so records left by earlier tests have to go. The
        // fsm member is built before SetUp, so anything logged by its construction is dropped too.
        engine::Log::ClearRecords();
    }
    // Every record since SetUp, as "warning: text" / "error: text".
    static Lines LogLines() {
        Lines out;
        for (const auto& r : engine::Log::Records())
            out.push_back(std::string(r.level == engine::LogLevel::Error ? "error: " : r.level == engine::LogLevel::Warning ? "warning: " : "info: ") +
                          r.message);
        return out;
    }
    TwoStateFSM fsm;
};

TEST_F(FsmTest, DuplicateStateIdIsRefusedAndTheFirstStateStays) {
    fsm.Add(fsm.a, "a1");
    EXPECT_EQ(fsm.AddState(0), nullptr);
    // A negative id is as good as any other and gets the same duplicate check.
    FSMState* negative = fsm.AddState(-7);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(fsm.AddState(-7), nullptr);
    EXPECT_EQ(fsm.GetState(-7), negative);
    EXPECT_EQ(LogLines(), (Lines{"warning: The FSM already contains: 0", "warning: The FSM already contains: -7"}));
    ASSERT_EQ(fsm.GetState(0), fsm.a);
    fsm.Begin(0);
    // The refused duplicate must not have replaced the first state: its action is still there and
    // is entered.
    EXPECT_EQ(fsm.Take(), (Lines{"a1.enter"}));
}

TEST_F(FsmTest, NothingHappensBeforeTheFirstState) {
    fsm.Add(fsm.a, "a1");
    fsm.Tick();
    fsm.LateTick();
    fsm.FixedTick();
    EXPECT_TRUE(fsm.Take().empty());
    EXPECT_EQ(fsm.currentState(), nullptr);
    // With no current state the id reads -1, while currentState gives null.
    EXPECT_EQ(fsm.GetCurrentState(), -1);

    fsm.Begin(5);  // unknown id: no change, a warning
    EXPECT_EQ(fsm.currentState(), nullptr);
    EXPECT_EQ(LogLines(), (Lines{"warning: The FSM doesn't contain: 5"}));
}

TEST_F(FsmTest, TicksReachTheCurrentStateInOrderOfAddition) {
    fsm.Add(fsm.a, "a1");
    fsm.Add(fsm.a, "a2");
    fsm.Add(fsm.b, "b1");
    fsm.Begin(0);
    fsm.Tick();
    fsm.LateTick();
    fsm.FixedTick();
    // Within each pass a1 comes before a2, the order in which they were added. b1 stays silent
    // because its state isn't current.
    EXPECT_EQ(fsm.Take(), (Lines{"a1.enter", "a2.enter", "a1.update", "a2.update", "a1.late", "a2.late", "a1.fixed",
                                 "a2.fixed"}));
    EXPECT_EQ(fsm.GetCurrentState(), 0);
}

TEST_F(FsmTest, ChangingToTheCurrentStateLeavesAndEntersItAgain) {
    fsm.Add(fsm.a, "a1");
    fsm.Add(fsm.a, "a2");
    fsm.ChangeToState(fsm.a);
    fsm.Take();
    // Changing to the state already current is not skipped: every exit runs first, then every
    // enter.
    fsm.ChangeToState(fsm.a);
    EXPECT_EQ(fsm.Take(), (Lines{"a1.exit", "a2.exit", "a1.enter", "a2.enter"}));
}

TEST_F(FsmTest, EnterActionThatChangesStateSkipsTheRestButRunsEveryExit) {
    RecordingAction& a1 = fsm.Add(fsm.a, "a1");
    fsm.Add(fsm.a, "a2");
    fsm.Add(fsm.b, "b1");
    a1.onEnter = [this] { fsm.ChangeToState(fsm.b); };
    fsm.ChangeToState(fsm.a);
    // The change happens inside a1's enter, so a2 is never entered, yet its exit still runs. An
    // exit callback therefore can't assume that its own enter came first. After b1.enter the
    // interrupted pass doesn't resume.
    EXPECT_EQ(fsm.Take(), (Lines{"a1.enter", "a1.exit", "a2.exit", "b1.enter"}));
    EXPECT_EQ(fsm.currentState(), fsm.b);
}

TEST_F(FsmTest, UpdateActionThatChangesStateEndsTheFramesPass) {
    RecordingAction& a1 = fsm.Add(fsm.a, "a1");
    fsm.Add(fsm.a, "a2");
    fsm.Add(fsm.b, "b1");
    a1.onUpdate = [this] { fsm.ChangeToState(fsm.b); };
    fsm.Begin(0);
    fsm.Take();
    fsm.Tick();
    // a2 misses its update because the change ended the pass, but it still gets its exit. The new
    // state is entered at once and receives its first update only on the next Tick.
    EXPECT_EQ(fsm.Take(), (Lines{"a1.update", "a1.exit", "a2.exit", "b1.enter"}));
    fsm.Tick();
    EXPECT_EQ(fsm.Take(), (Lines{"b1.update"}));
}

TEST_F(FsmTest, ActionAddedDuringAPassIsReachedInThatPass) {
    RecordingAction& a1 = fsm.Add(fsm.a, "a1");
    fsm.Begin(0);
    fsm.Take();
    a1.onUpdate = [this, &a1] {
        a1.onUpdate = nullptr;
        fsm.Add(fsm.a, "late-comer");
    };
    fsm.Tick();
    // The newcomer joins a state that was entered earlier, so its first callback is the update and
    // no enter is delivered.
    EXPECT_EQ(fsm.Take(), (Lines{"a1.update", "late-comer.update"}));
}

TEST_F(FsmTest, AddActionKeepsOneCopyAndWarnsAboutForeignActions) {
    RecordingAction& a1 = fsm.Add(fsm.a, "a1");
    // Adding the same action twice to one state is refused with a warning, so it runs once per
    // pass.
    fsm.a->AddAction(&a1);
    EXPECT_EQ(fsm.a->GetActions().size(), 1u);

    // An action made for state a only causes a warning here; b still takes it in.
    fsm.b->AddAction(&a1);  // owned by a: added all the same
    EXPECT_EQ(fsm.b->GetActions().size(), 1u);

    NamedAction& named = fsm.OwnAction(std::make_unique<NamedAction>(fsm.a));
    fsm.a->AddAction(&named);
    fsm.a->AddAction(&named);
    // Without an override an action is named by its type, including the anonymous namespace.
    // NamedAction appears with its own text.
    EXPECT_EQ(LogLines(), (Lines{"warning: This state already contains (anonymous namespace)::RecordingAction",
                                 "warning: This state doesn't own (anonymous namespace)::RecordingAction",
                                 "warning: This state already contains NamedAction(custom)"}));

    EXPECT_TRUE(fsm.a->RemoveAction(&a1));
    // The second removal finds nothing and returns false. Only the named action is left in the
    // state.
    EXPECT_FALSE(fsm.a->RemoveAction(&a1));
    EXPECT_EQ(fsm.a->GetActions(), (std::vector<FSMAction*>{&named}));
}

TEST_F(FsmTest, EventsFollowTransitionsAndUnknownEventsLeaveTheState) {
    fsm.Add(fsm.a, "a1");
    fsm.Add(fsm.b, "b1");
    fsm.a->AddTransition(5, fsm.b);
    fsm.a->AddTransition(5, fsm.a);  // refused: the first mapping stays
    fsm.Begin(0);
    fsm.Take();

    // An event without a transition isn't an error: no exit or enter runs, and the machine only
    // logs a warning with the state and the event.
    fsm.SendEvent(9);
    EXPECT_EQ(fsm.currentState(), fsm.a);
    EXPECT_TRUE(fsm.Take().empty());

    // Sent through the state this time, the event moves the whole machine. It goes to b, which
    // shows that the refused second mapping for 5 changed nothing.
    fsm.a->SendEvent(5);
    EXPECT_EQ(fsm.currentState(), fsm.b);
    EXPECT_EQ(fsm.Take(), (Lines{"a1.exit", "b1.enter"}));
    EXPECT_EQ(LogLines(), (Lines{"error: state 0 already contains transition for 5",
                                 "warning: The current state 0 of FSM Test FSM has no transition for event 9"}));
}

}  // namespace
