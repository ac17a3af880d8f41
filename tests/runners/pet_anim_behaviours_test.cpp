// The two animation-state behaviours of the cosmetic models: the random idle driver and the legs
// layer switch.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/pet_templates.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "runners/auto_random_value.hpp"
#include "runners/weight_adjustor.hpp"

namespace vexaroo {
namespace {

// Steps small animator setups inside a World and reads back what two state behaviours do to them.
// The RandomDriver tests put an AutoRandomValue on a machine and watch the Value parameter and the
// Go trigger, either by letting its timed draw come due or by calling SetTrigger directly. The
// LayerWeights tests put a WeightAdjustor on one state per layer and read the layer weights after
// the Run flag is set and then flipped. Times are counted in frames of 1/60 s, so 30 frames make
// half a second.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStop = 9;

// An idle hub inside the "Idle" machine, which carries the driver; "Leave" takes the model out of it.
std::shared_ptr<const engine::AnimatorController> DriverController() {
    auto c = std::make_shared<engine::AnimatorController>("Driver");
    c->AddInt("Value");
    // No transition in this controller has Go as a condition, so a fired trigger is not used up by
    // one and Fired() can still see it some frames later.
    c->AddTrigger("Go");
    c->AddBool("Leave");
    const int base = c->AddLayer("Base Layer");
    c->AddState(base, "Hub", 1.0f, true, 1, "Idle");
    c->AddState(base, "Away", 1.0f, true);
    c->AddTransition(base, "Hub", "Away").When(engine::AnimatorConditionMode::If, "Leave");
    c->AddMachineBehaviour(base, "Idle", engine::BehaviourFactory([] {
                               auto b = std::make_unique<AutoRandomValue>();
                               b->valueParameter = "Value";
                               b->minValue = 1;
                               b->maxValue = 3;
                               b->stopValue = kStop;
                               b->transitionParameter = "Go";
                               b->percentCompleteBeforeCallTrigger = 0.5f;  // 0.5 s into the hub
                               return b;
                           }));
    return c;
}

class RandomDriver : public ::testing::Test {
protected:
    engine::World world;
    engine::Animator* animator = nullptr;
    AutoRandomValue* driver = nullptr;

    // Tests also call this themselves to start afresh. Each call adds another Model to the same
    // world and points animator and driver at it; the earlier model stays in the world and keeps
    // being stepped.
    void SetUp() override {
        animator = &world.CreateObject("Model").AddComponent<engine::Animator>();
        animator->setController(DriverController());
        driver = animator->GetBehaviour<AutoRandomValue>();
        ASSERT_NE(driver, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    int Value() const { return animator->GetInteger("Value"); }
    bool Fired() const { return animator->IsTriggerSet(engine::StringToHash("Go")); }
};

TEST_F(RandomDriver, DrawsEveryValueOfTheInclusiveRangeAndNothingElse) {
    Frames(1);  // enters the hub
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        // Zero lies outside 1 to 3, so a call that failed to write Value would put 0 in the set.
        // Clearing Go as well means Fired() can only be reporting this round's call.
        animator->SetInteger("Value", 0);
        animator->ResetTrigger("Go");
        driver->SetTrigger();
        seen.insert(Value());
        ASSERT_TRUE(Fired());
    }
    // With even draws, the chance that 300 of them miss one of the three values is far below one
    // in a billion, so the exact comparison does not make the test flaky.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(RandomDriver, DrawsOnceItsShareOfTheStateHasPassedInRealTimeEvenWhilePaused) {
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        SetUp();
        // A scale of 0 stops scaled time altogether, and 0.25 would stretch the half second to
        // two. The same frame counts must serve all three scales, which holds only if the wait
        // runs on unscaled time.
        world.time().setTimeScale(scale);
        Frames(27);  // 0.45 s
        EXPECT_EQ(Value(), 0);
        EXPECT_FALSE(Fired());
        Frames(6);  // 0.55 s
        EXPECT_GE(Value(), 1);
        EXPECT_LE(Value(), 3);
        EXPECT_TRUE(Fired());
    }
}

TEST_F(RandomDriver, NeverDrawsWhileTheParameterHoldsTheStopValue) {
    Frames(1);
    // The stop value 9 is outside the drawn range, so any draw would visibly replace it. The 120
    // frames are 2 s, four times the wait, and the direct SetTrigger call shows that the check
    // also guards draws made by hand.
    animator->SetInteger("Value", kStop);
    Frames(120);
    driver->SetTrigger();
    EXPECT_EQ(Value(), kStop);
    EXPECT_FALSE(Fired());
}

TEST_F(RandomDriver, LeavingTheMachineOrDisablingCancelsTheComingDraw) {
    // Ten frames are about 0.17 s, so the draw is still pending when Leave moves the model to
    // Away, a state outside the Idle machine. The 60 frames that follow run well past the half
    // second at which it would have come.
    Frames(10);
    animator->SetBool("Leave", true);
    Frames(60);
    EXPECT_TRUE(driver->shouldStop);
    EXPECT_EQ(Value(), 0);
    EXPECT_FALSE(Fired());

    SetUp();
    Frames(10);
    driver->setEnabled(false);
    EXPECT_TRUE(driver->shouldStop);
    Frames(60);
    EXPECT_EQ(Value(), 0);
    // Enabling again clears shouldStop at once, without a frame in between.
    driver->setEnabled(true);
    EXPECT_FALSE(driver->shouldStop);
}

TEST_F(RandomDriver, AWaitingDrawOutlivesNeitherItsAnimatorNorItsBehaviour) {
    Frames(10);
    // From here on driver still holds the address of the replaced controller's behaviour, so it
    // must not be used again in this test.
    animator->setController(DriverController());  // the old behaviours go while their draw waits
    Frames(10);
    world.Destroy(animator->gameObject());  // and so does the animator while the new one's draw waits
    Frames(60);
    SUCCEED();  // the sanitizers are the check
}

TEST(PetIdle, ThePetsIdleBranchesIntoARandomVariation) {
    engine::World world;
    auto& animator = world.CreateObject("Pet").AddComponent<engine::Animator>();
    animator.setController(PetAnimatorController());
    bool varied = false;
    for (int i = 0; i < 300 && !varied; ++i) {
        world.Step(kFrame);
        const engine::AnimatorStateInfo s = animator.GetCurrentStateInfo(0);
        // Sampled after every frame, for up to 300 frames or 5 s, because a variation may be over
        // again by the time the loop ends.
        varied = s.IsName("Idle_1") || s.IsName("Idle_2") || s.IsName("Idle_3");
    }
    EXPECT_TRUE(varied);
}

// ---- WeightAdjustor ---------------------------------------------------------------------------------

struct WeightCase {
    int legLayer;
    bool running;
    // Indexed by layer and limited to exact zeros and ones, since the second half of the test
    // expects 1 minus each entry.
    float expected[3];
};

class LayerWeights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(LayerWeights, GoToTheLegsWhileRunningAndToTheRestOtherwise) {
    const WeightCase& c = GetParam();
    auto controller = std::make_shared<engine::AnimatorController>("Weights");
    controller->AddBool("Run");
    for (int layer = 0; layer < 3; ++layer) {
        const std::string state = "Pose" + std::to_string(layer);
        // The starting weight of 0.5 is neither of the expected values, so every layer passes only
        // if its weight was really written.
        controller->AddLayer("Layer" + std::to_string(layer), 0.5f);
        controller->AddState(layer, state, 1.0f, true);
        const int leg = c.legLayer;
        controller->AddStateBehaviour(layer, state, engine::BehaviourFactory([leg] {
                                          auto b = std::make_unique<WeightAdjustor>();
                                          b->layerIndexLeg = leg;
                                          return b;
                                      }));
    }
    engine::World world;
    auto& animator = world.CreateObject("Model").AddComponent<engine::Animator>();
    animator.setController(controller);
    animator.SetBool("Run", c.running);
    // The first check allows two frames after the controller is set; after the flip a single frame
    // has to be enough.
    world.Step(kFrame);
    world.Step(kFrame);
    for (int layer = 0; layer < 3; ++layer) EXPECT_EQ(animator.GetLayerWeight(layer), c.expected[layer]) << layer;
    // And back again when the flag flips.
    animator.SetBool("Run", !c.running);
    world.Step(kFrame);
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_EQ(animator.GetLayerWeight(layer), 1.0f - c.expected[layer]) << layer;
}

// In the first case the legs layer is 2 and the model stands, so layers 0 and 1 get 1 and layer 2
// gets 0; flipping Run turns {1, 1, 0} into {0, 0, 1}.
INSTANTIATE_TEST_SUITE_P(Cases, LayerWeights,
                         ::testing::Values(WeightCase{2, false, {1, 1, 0}}, WeightCase{2, true, {0, 0, 1}},
                                           WeightCase{1, true, {0, 1, 0}}, WeightCase{0, false, {0, 1, 1}}));

TEST(LayerWeights, TheDefaultLegsLayerIsTheThird) { EXPECT_EQ(WeightAdjustor{}.layerIndexLeg, 2); }

}  // namespace
}  // namespace vexaroo
