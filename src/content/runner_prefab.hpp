#pragma once
// The runners as a level scene holds them: body, colliders (main, detector, hands), ragdoll limbs, hero
// clothes, effects and animator. Both runners share the body (BuildRunnerBody); each builder adds its
// own controller and detector and wires the parts to the controller (WireRunnerBody).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/object.hpp"
#include "runners/character_controll.hpp"
#include "runners/track_guard.hpp"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace vexaroo {

class CharacterControll;
struct DataGame;

struct RunnerSetup {
    float startX = 0, startY = 0, startZ = 0;
    engine::Transform* blockL = nullptr;  // left side limit (its x)
    engine::Transform* blockR = nullptr;  // right side limit (its x)
    DataGame* dataGame = nullptr;
};

// Creates the runner in the scene being built (or at run time) and returns its controller.
CharacterControll& BuildPlayerRunner(engine::World& world, const RunnerSetup& setup);

// ---- The shared body ----------------------------------------------------------------------------------

// The effect lists of a runner, in the order of RunnerBody::fx.
inline constexpr std::array<const char*, 12> kRunnerFxNames{
    "FxIronMan", "FxFrozenMan", "FxSuperMan", "FxHulk",          "FxRockMan",       "FxSpiderMan",
    "FxBatMan",  "FxAquaMan",   "FxThor",     "FxBlackPanther", "FxDoctorStrange", "FxHammerThor"};
inline constexpr std::size_t kRunnerFxFrozenMan = 1;

struct RunnerBodyPlan {
    const char* name = "Runner";
    const char* tag = "Untagged";
    const char* rightHandTag = nullptr;  // null: no such hand
    const char* leftHandTag = nullptr;
    // Called with the root right after its body and main collider, before its animator.
    std::function<void(engine::GameObject& root)> addController;
    // Called with the detector child once its trigger is in place.
    std::function<void(engine::GameObject& detect)> addDetector;
};

struct RunnerBody {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Collider* mainCollider = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* hip = nullptr;
    std::vector<engine::Rigidbody*> ragdoll;
    engine::Transform* look = nullptr;
    std::vector<Dic_HumanType> clothes;
    engine::GameObject* weapon = nullptr;
    engine::GameObject* rope = nullptr;
    engine::GameObject* fxChange = nullptr;
    engine::ParticleSystem* sword = nullptr;
    engine::ParticleSystem* slow = nullptr;
    std::array<FxList, 12> fx;  // by kRunnerFxNames
};

// Builds the body inside the caller's construction scope.
RunnerBody BuildRunnerBody(engine::World& world, const RunnerSetup& setup, const RunnerBodyPlan& plan);

// The guard that ends a runner gone off the track (see TrackGuard), on the body's root.
TrackGuard& AddTrackGuard(const RunnerBody& parts, const RunnerSetup& setup, const char* runnerName,
                          TrackGuard::Runner runner);

// Hands the body's parts to a runner controller (the player's or the bot's: they name them alike).
template <class Runner>
void WireRunnerBody(Runner& runner, const RunnerBody& parts, const RunnerSetup& setup) {
    runner.dataGame = setup.dataGame;
    runner.ri = parts.body;
    runner.collider = parts.mainCollider;
    runner.transform_Character = &parts.root->transform();
    if (setup.blockL) runner.BlockL = setup.blockL->gameObject().handle();
    if (setup.blockR) runner.BlockR = setup.blockR->gameObject().handle();
    runner.animator = parts.animator;
    runner.Hip = parts.hip;
    runner.RigidbodiesRagdoll = parts.ragdoll;
    runner.transform_Body = parts.look;
    runner.dic_HumanType = parts.clothes;
    runner._weaponKiller = parts.weapon;
    runner.day_thung = parts.rope;
    runner.FXChangeCharacter = parts.fxChange;
    runner.FxSword = parts.sword;
    runner.Slow = parts.slow;
    FxList* lists[] = {&runner.FxIronMan, &runner.FxFrozenMan, &runner.FxSuperMan,      &runner.FxHulk,
                       &runner.FxRockMan, &runner.FxSpiderMan, &runner.FxBatMan,        &runner.FxAquaMan,
                       &runner.FxThor,    &runner.FxBlackPanther, &runner.FxDoctorStrange, &runner.FxHammerThor};
    for (std::size_t i = 0; i < parts.fx.size(); ++i) *lists[i] = parts.fx[i];
}

}  // namespace vexaroo
