// Animator state graphs driven through a real world: transitions, triggers, exit times, behaviours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "foundation/alloc_counter.hpp"

namespace {

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::StateMachineBehaviour;
using engine::StringToHash;
using engine::World;

// Returns how many allocations fn makes. The counter starts when it is constructed and is stopped
// before it is read, so only the call lies in between.
template <class Fn>
std::size_t CountAllocations(Fn&& fn) {
    testing_support::AllocationCount count;
    fn();
    count.Stop();
    return count.allocations();
}

// Each test fills in one shared controller and then makes animators from it. The layer index is
// obtained from the controller, which is why the controller has to be declared before it.
class AnimatorTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Runner");
    int base = controller->AddLayer("Base Layer");

    Animator& MakeAnimator(const char* name = "runner") {
        // The scope stays open until the controller has been set, so creating the object, adding
        // the animator and giving it its graph count as one piece of construction. Tests add their
        // states and parameters before calling this.
        World::ConstructionScope scope(world);
        auto& a = world.CreateObject(name).AddComponent<Animator>();
        a.setController(controller);
        return a;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // Compares the short name only, so a state inside a sub-machine is found without its path. It
    // reads the current state, which changes when the world steps and not when a parameter is set.
    static bool In(const Animator& a, const char* state, int layer = 0) {
        return a.GetCurrentStateInfo(layer).shortNameHash == StringToHash(state);
    }
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsedIt) {
    controller->AddTrigger("Jump");
    // The first state added is where a layer starts unless SetDefaultState names another, so the
    // order of the AddState calls matters in these tests.
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddState(base, "Jump", 1.0f, true);
    controller->AddTransition(base, "Run", "Jump").When(AnimatorConditionMode::If, "Jump");
    // Reads the same trigger: if it were not consumed, the next frame would bounce back.
    controller->AddTransition(base, "Jump", "Run").When(AnimatorConditionMode::If, "Jump");
    auto& a = MakeAnimator();
    Steps(1);
    ASSERT_TRUE(In(a, "Run"));
    a.SetTrigger("Jump");
    Steps(1);
    EXPECT_TRUE(In(a, "Jump"));
    EXPECT_FALSE(a.IsTriggerSet(StringToHash("Jump")));
    // Five further frames make sure that the way back, which needs the trigger, stays closed.
    Steps(5);
    EXPECT_TRUE(In(a, "Jump"));
}

TEST_F(AnimatorTest, TriggerWaitsForATransitionThatReadsIt) {
    controller->AddTrigger("Hit");
    controller->AddState(base, "Idle", 0.5f);
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddState(base, "Hurt", 1.0f);
    controller->AddTransition(base, "Idle", "Run").WithExitTime(1.0f);
    controller->AddTransition(base, "Run", "Hurt").When(AnimatorConditionMode::If, "Hit");
    auto& a = MakeAnimator();
    a.SetTrigger("Hit");  // Idle has no use for it; it stays set
    // Ten steps are 0.2 s of a 0.5 s state, so the exit time has not been reached and the only
    // transition out of Idle does not read the trigger.
    Steps(10);
    EXPECT_TRUE(In(a, "Idle"));
    EXPECT_TRUE(a.IsTriggerSet(StringToHash("Hit")));
    // At 0.6 s in all, Idle has run out and Run has begun. The trigger set at the very start is
    // still pending, and Run spends it at once to reach Hurt.
    Steps(20);
    EXPECT_TRUE(In(a, "Hurt"));
}

TEST_F(AnimatorTest, BoolConditionSwitchesBothWays) {
    controller->AddBool("Grounded", true);
    controller->AddState(base, "Run", 0.8f, true);
    controller->AddState(base, "Fall", 0.8f, true);
    controller->AddTransition(base, "Run", "Fall").When(AnimatorConditionMode::IfNot, "Grounded");
    controller->AddTransition(base, "Fall", "Run").When(AnimatorConditionMode::If, "Grounded");
    auto& a = MakeAnimator();
    Steps(3);
    EXPECT_TRUE(In(a, "Run"));
    a.SetBool("Grounded", false);
    Steps(1);
    EXPECT_TRUE(In(a, "Fall"));
    Steps(3);
    EXPECT_TRUE(In(a, "Fall")) << "a bool is not consumed, but it still reads false";
    // Sets the same parameter by its hash, where the call above used its name. Both must reach the
    // same value.
    a.SetBool(StringToHash("Grounded"), true);
    Steps(1);
    EXPECT_TRUE(In(a, "Run"));
}

TEST_F(AnimatorTest, NumericConditions) {
    controller->AddInt("Lane", 1);
    controller->AddFloat("Speed", 0);
    controller->AddState(base, "Idle", 1.0f, true);
    controller->AddState(base, "Go", 1.0f, true);
    struct Case { AnimatorConditionMode mode; const char* param; float threshold; int lane; float speed; bool moves; };
    // Greater and Less are strict: a speed of exactly 0.5 against a threshold of 0.5 does not move
    // in either direction. Greater also works on an integer parameter, as the last row shows.
    const Case cases[] = {
        {AnimatorConditionMode::Greater, "Speed", 0.5f, 1, 0.5f, false},
        {AnimatorConditionMode::Greater, "Speed", 0.5f, 1, 0.6f, true},
        {AnimatorConditionMode::Less, "Speed", 0.5f, 1, 0.4f, true},
        {AnimatorConditionMode::Less, "Speed", 0.5f, 1, 0.5f, false},
        {AnimatorConditionMode::Equals, "Lane", 2, 2, 0, true},
        {AnimatorConditionMode::Equals, "Lane", 2, 1, 0, false},
        {AnimatorConditionMode::NotEqual, "Lane", 1, 1, 0, false},
        {AnimatorConditionMode::NotEqual, "Lane", 1, 0, 0, true},
        {AnimatorConditionMode::Greater, "Lane", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of the controller. Adding to the shared one would pile
        // up transitions, and an earlier one could fire in a later case.
        auto ctl = std::make_shared<AnimatorController>(*controller);
        ctl->AddTransition(0, "Idle", "Go").When(c.mode, c.param, c.threshold);
        auto& a = world.CreateObject("a").AddComponent<Animator>();
        a.setController(ctl);
        // Values are set after the controller is assigned, because the controller is what defines
        // the parameters. They have to be in place before the step, as that single step decides
        // the case.
        a.SetInteger("Lane", c.lane);
        a.SetFloat("Speed", c.speed);
        world.Step(0.02f);
        EXPECT_EQ(In(a, "Go"), c.moves) << static_cast<int>(c.mode) << " " << c.param << " " << c.threshold;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheStateLength) {
    controller->AddState(base, "Hit", 0.5f);
    controller->AddState(base, "Idle", 1.0f, true);
    controller->AddTransition(base, "Hit", "Idle").WithExitTime(1.0f);
    auto& a = MakeAnimator();
    // 24 steps are 0.48 s, and 0.48 / 0.5 gives the normalized time of 0.96. Two more steps make
    // 0.52 s, which is past the end. Testing just beside the boundary avoids depending on rounding
    // at exactly 0.5 s.
    Steps(24);
    EXPECT_TRUE(In(a, "Hit"));
    EXPECT_NEAR(a.GetCurrentStateInfo(0).normalizedTime, 0.96f, 1e-4f);
    Steps(2);
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, SpeedAndUnscaledModeDriveTheClock) {
    controller->AddState(base, "Hit", 0.5f, false, 2.0f);  // the state itself plays twice as fast
    controller->AddState(base, "Idle", 1.0f, true);
    controller->AddTransition(base, "Hit", "Idle").WithExitTime(1.0f);
    auto& a = MakeAnimator();
    // The two speeds multiply: 2 x 0.5 = 1, so the state again takes its plain 0.5 s. If the
    // animator's speed were ignored, Hit would be over after 0.25 s.
    a.speed = 0.5f;
    world.time().setTimeScale(0.0f);
    Steps(30);
    EXPECT_TRUE(In(a, "Hit")) << "scaled mode stands still while the game is paused";
    a.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    // The 30 paused steps must not have counted. The unscaled clock starts from zero here, so Hit
    // is still playing at 0.48 s and over by 0.52 s.
    Steps(24);
    EXPECT_TRUE(In(a, "Hit"));
    Steps(2);
    EXPECT_TRUE(In(a, "Idle"));
}

TEST_F(AnimatorTest, LoopingStateOffersAFractionalExitOncePerCycle) {
    controller->AddBool("Ready");
    controller->AddState(base, "Idle", 1.0f, true);
    controller->AddState(base, "Wave", 1.0f, true);
    controller->AddTransition(base, "Idle", "Wave").WithExitTime(0.5f).When(AnimatorConditionMode::If, "Ready");
    auto& a = MakeAnimator();
    // 30 steps bring Idle to 0.6 of its cycle. The exit point at 0.5 went by while Ready was
    // false, and ten more steps only reach 0.8.
    Steps(30);  // past 0.5 of the first cycle, not ready
    a.SetBool("Ready", true);
    Steps(10);
    EXPECT_TRUE(In(a, "Idle")) << "the exit point of this cycle has passed";
    // These steps lead to 1.6 cycles and so pass the exit point of the second cycle at 1.5, now
    // with Ready set. An exit time on a looping state is a moment in each cycle, not a minimum to
    // wait for.
    Steps(40);
    EXPECT_TRUE(In(a, "Wave"));
}

TEST_F(AnimatorTest, AnyStateTransitionWinsAndMayBarReentry) {
    controller->AddTrigger("Die");
    controller->AddBool("Always", true);
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddState(base, "Slide", 1.0f, true);
    controller->AddState(base, "Dead", 1.0f);
    controller->AddTransition(base, "Run", "Slide").When(AnimatorConditionMode::If, "Always");  // would fire too
    controller->AddAnyStateTransition(base, "Dead").When(AnimatorConditionMode::If, "Die").ToSelf(false);
    auto& a = MakeAnimator();
    // On the first step both transitions have their conditions met. The one from any state has to
    // be chosen, although the one from Run was added first.
    a.SetTrigger("Die");
    Steps(1);
    EXPECT_TRUE(In(a, "Dead"));
    // ToSelf(false) keeps Dead from entering itself again. The trigger therefore finds no taker
    // and remains set.
    a.SetTrigger("Die");
    Steps(3);
    EXPECT_TRUE(In(a, "Dead"));
    EXPECT_TRUE(a.IsTriggerSet(StringToHash("Die"))) << "not taken, so not consumed";
}

TEST_F(AnimatorTest, PlaySwitchesOnTheNextEvaluation) {
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddState(base, "Dance", 2.0f, true);
    auto& a = MakeAnimator();
    Steps(1);
    // Play only makes a request: the current state still reads Run until the next step. The last
    // argument is a start point as a fraction of the state's length.
    a.Play("Dance", 0, 0.25f);
    EXPECT_TRUE(In(a, "Run"));
    Steps(1);
    const AnimatorStateInfo info = a.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Dance"));
    EXPECT_TRUE(info.IsName("Base Layer.Dance"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    // The step that switches also advances the new state: 0.25 + 0.02 / 2.0 = 0.26.
    EXPECT_NEAR(info.normalizedTime, 0.26f, 1e-5f);
    // Play cuts straight to the state, without a blend between the two.
    EXPECT_FALSE(a.IsInTransition(0));
}

// Writes every callback, tagged, into one shared log.
struct Recorder : StateMachineBehaviour {
    Recorder(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}
    // The state is identified by trying the three names used in the test, and any other state is
    // reported as a question mark.
    static std::string Name(const AnimatorStateInfo& s) {
        for (const char* n : {"Run", "Jump", "Flip"})
            if (s.IsName(n)) return n;
        return "?";
    }
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Add("enter " + Name(s)); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        // Repeated updates of one state are written once, so the expected log does not depend on
        // how many frames a state lasts. The empty check has to come first, because back() needs
        // at least one entry.
        if (log->empty() || log->back() != tag + ": update " + Name(s)) Add("update " + Name(s));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Add("exit " + Name(s)); }
    // Machine callbacks carry a hash of the machine's path instead of a state, so the test
    // computes the same hash to compare.
    void OnStateMachineEnter(Animator&, int hash) override { Add("machine enter " + std::to_string(hash)); }
    void OnStateMachineExit(Animator&, int hash) override { Add("machine exit " + std::to_string(hash)); }
    void OnEnable() override { Add("enable"); }
    void OnDisable() override { Add("disable"); }
    void Add(const std::string& s) { log->push_back(tag + ": " + s); }
    std::vector<std::string>* log;
    std::string tag;
};

TEST_F(AnimatorTest, BehavioursHearEnterUpdateExitAndSubMachineExitInOrder) {
    std::vector<std::string> log;
    controller->AddTrigger("Jump");
    controller->AddState(base, "Run", 1.0f, true);
    // The last argument is the path of the sub-machine that holds the state. Flip lies one level
    // deeper than Jump but is still inside Air.
    controller->AddState(base, "Jump", 0.1f, false, 1, "Air");
    controller->AddState(base, "Flip", 0.1f, false, 1, "Air/Spin");
    controller->AddTransition(base, "Run", "Jump").When(AnimatorConditionMode::If, "Jump");
    controller->AddTransition(base, "Jump", "Flip").WithExitTime(1.0f);
    controller->AddTransition(base, "Flip", "Run").WithExitTime(1.0f);
    controller->AddStateBehaviour<Recorder>(base, "Run", &log, std::string("run"));
    // Attached to the machine and not to a state, this recorder hears the callbacks of each state
    // inside Air, including Flip in the nested machine.
    controller->AddMachineBehaviour<Recorder>(base, "Air", &log, std::string("air"));
    const std::string air = std::to_string(controller->MachinePathHash(base, "Air"));
    auto& a = MakeAnimator();
    Steps(2);
    a.SetTrigger("Jump");
    // 20 steps are 0.4 s, enough for 0.1 s of Jump, 0.1 s of Flip and the return to Run. The
    // trigger was spent on the way out, so Run then stays.
    Steps(20);
    // The order is part of the contract: the old state exits before a machine is entered, and the
    // machine is entered before its state. On the way back Flip exits first, then Air, and only
    // then does Run begin. Moving from Jump to Flip stays within Air, so Air reports neither exit
    // nor entry.
    const std::vector<std::string> expected = {
        "air: enable", "run: enable",
        "run: enter Run", "run: update Run",
        "run: exit Run", "air: machine enter " + air, "air: enter Jump", "air: update Jump",
        // Jump to Flip enters the nested machine, whose own behaviours (none) would hear it.
        "air: exit Jump", "air: enter Flip", "air: update Flip",
        "air: exit Flip", "air: machine exit " + air, "run: enter Run", "run: update Run",
    };
    EXPECT_EQ(log, expected);
}

// Counts its own updates, which shows whether two animators share an instance.
struct Counter : StateMachineBehaviour {
    int updates = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
};

TEST_F(AnimatorTest, EachAnimatorGetsItsOwnBehaviourInstances) {
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddStateBehaviour<Counter>(base, "Run");
    auto& a = MakeAnimator("a");
    auto& b = MakeAnimator("b");
    ASSERT_NE(a.GetBehaviour<Counter>(), nullptr);
    // Both animators use the same controller, so a behaviour that kept its state there would mix
    // up their counts.
    ASSERT_NE(a.GetBehaviour<Counter>(), b.GetBehaviour<Counter>());
    Steps(3);
    b.setEnabled(false);
    Steps(3);
    // The step that enters a state does not update it, so three steps give 2 updates. The animator
    // left enabled gets three more and ends at 5, while the disabled one stays at 2.
    EXPECT_EQ(a.GetBehaviour<Counter>()->updates, 5);
    EXPECT_EQ(b.GetBehaviour<Counter>()->updates, 2);
}

// A game-style behaviour: keeps a layer's weight following a bool parameter.
struct LayerWeightFromBool : StateMachineBehaviour {
    // The name is hashed once here, so the callback that runs each frame looks the parameter up by
    // number.
    LayerWeightFromBool(int layer, std::string param) : layer(layer), param(StringToHash(param)) {}
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
        // The layer changed here is the one given at construction, not the one the callback is
        // running on.
        a.SetLayerWeight(layer, a.GetBool(param) ? 1.0f : 0.0f);
    }
    int layer;
    std::int32_t param;
};

TEST_F(AnimatorTest, LayersKeepWeightsAndRunTheirOwnStates) {
    controller->AddBool("Carrying");
    controller->AddState(base, "Run", 1.0f, true);
    const int arms = controller->AddLayer("Arms", 0.0f);
    controller->AddState(arms, "Swing", 1.0f, true);
    controller->AddState(arms, "Hold", 1.0f, true);
    // Swing was added first and would be the start state, so this call is what makes the layer
    // begin in Hold.
    controller->SetDefaultState(arms, "Hold");
    controller->AddStateBehaviour<LayerWeightFromBool>(base, "Run", arms, std::string("Carrying"));
    auto& a = MakeAnimator();
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Arms"), arms);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(arms), 0.0f);
    // Arms still has a weight of 0 here, yet its state machine runs: a weight does not decide
    // whether a layer is evaluated.
    Steps(2);
    EXPECT_TRUE(In(a, "Hold", arms));
    a.SetBool("Carrying", true);
    // One step is enough, as the behaviour on Run is updated in that step and writes the weight of
    // the other layer.
    Steps(1);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(arms), 1.0f);
}

TEST_F(AnimatorTest, DeactivationResetsStateAndParametersUnlessKept) {
    controller->AddBool("Flag");
    controller->AddState(base, "Run", 1.0f, true);
    controller->AddState(base, "Dance", 1.0f, true);
    auto& a = MakeAnimator();
    Steps(1);
    a.Play("Dance");
    a.SetBool("Flag", true);
    Steps(1);
    // Switching off and on without a step in between shows that the reset belongs to the
    // deactivation itself. Both the state and the bool are back at their defaults immediately.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(In(a, "Run"));
    EXPECT_FALSE(a.GetBool("Flag"));

    // With this set, the same off and on must leave Dance playing.
    a.keepStateOnDisable = true;
    a.Play("Dance");
    Steps(1);
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_TRUE(In(a, "Dance"));
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredAndLoggedOnce) {
    controller->AddInt("Lane", 2);
    controller->AddState(base, "Run", 1.0f, true);
    auto& a = MakeAnimator();
    // Turns logging on and empties the records, so that only warnings caused below are counted.
    engine::Log::SetEnabled(true);
    engine::Log::ClearRecords();
    a.SetFloat("Nope", 3.0f);
    a.SetFloat("Nope", 4.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Nope"), 0.0f);
    a.SetFloat("Lane", 5.0f);  // wrong type: ignored too
    // The rejected write must leave the default of 2 untouched, not convert 5.0 to an integer.
    EXPECT_EQ(a.GetInteger("Lane"), 2);
    std::size_t warnings = 0;
    for (const auto& r : engine::Log::Records())
        if (r.level == engine::LogLevel::Warning && r.message.find("Animator") != std::string::npos) ++warnings;
    // One warning is for the unknown name, however often it is used, and one is for the wrong type
    // on Lane.
    EXPECT_EQ(warnings, 2u);
}

TEST_F(AnimatorTest, SettingParametersByIdDoesNotAllocate) {
    controller->AddBool("Grounded");
    controller->AddInt("Lane");
    controller->AddFloat("Speed");
    controller->AddTrigger("Jump");
    controller->AddState(base, "Run", 1.0f, true);
    auto& a = MakeAnimator();
    // One step first, so that any work done on starting up falls outside the measurement.
    Steps(1);
    // Hashing is done beforehand, so that inside the loop parameters are reached by number alone.
    const std::int32_t grounded = StringToHash("Grounded"), lane = StringToHash("Lane"),
                       speed = StringToHash("Speed"), jump = StringToHash("Jump");
    const std::size_t n = CountAllocations([&] {
        for (int i = 0; i < 100; ++i) {
            a.SetBool(grounded, i % 2 == 0);
            a.SetInteger(lane, i);
            a.SetFloat(speed, static_cast<float>(i));
            a.SetTrigger(jump);
            // Clearing the trigger each round means that every SetTrigger call changes a value and
            // does not repeat one already set.
            a.ResetTrigger(jump);
            (void)a.GetBool(grounded);
            (void)a.GetFloat(speed);
        }
        // Ticks the animator directly, so the count covers its evaluation without the rest of a
        // world step.
        a.Tick(0.02f);
    });
    EXPECT_EQ(n, 0u);
}

}  // namespace
