#include "content/runner_prefab.hpp"

#include "content/layers.hpp"
#include "content/scene_kit.hpp"

#include <array>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "foundation/vocabulary.hpp"
#include "runners/runner_collider_detect.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/tags.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {
namespace {


std::shared_ptr<const engine::AnimatorController> RunnerAnimatorController() {
    // One looping state per pose boolean; the animator enters it while the boolean is up.
    static const std::shared_ptr<const engine::AnimatorController> shared =
        scene_kit::PoseAnimatorController("Runner", RunnerAnim::kAllBools, 0.8f);
    return shared;
}



engine::ParticleSystem& Effect(engine::GameObject& parent, std::string name,
                               const engine::Vector3& local = {0, 1, 0}) {
    engine::GameObject& o = scene_kit::CreateChild(parent, std::move(name), local);
    auto& fx = o.AddComponent<engine::ParticleSystem>();
    fx.playOnAwake = false;
    fx.rateOverTime = 30;
    o.SetActive(false);
    return fx;
}

// A clothes colour per form, so a renderer tells the forms apart.
engine::Color FormColor(int form) {
    static constexpr std::array<std::array<float, 3>, kFormCount> colors{{
        {0.9f, 0.8f, 0.7f}, {0.8f, 0.1f, 0.1f}, {0.1f, 0.7f, 0.4f}, {0.3f, 0.7f, 0.2f},
        {0.9f, 0.1f, 0.2f}, {0.2f, 0.1f, 0.9f}, {0.1f, 0.3f, 0.9f}, {0.1f, 0.1f, 0.1f},
        {0.6f, 0.9f, 1.0f}, {0.9f, 0.3f, 0.6f}, {0.8f, 0.6f, 0.1f}, {0.5f, 0.4f, 0.3f},
        {0.7f, 0.7f, 0.8f}, {0.2f, 0.2f, 0.3f}, {0.6f, 0.1f, 0.5f}, {0.2f, 0.4f, 0.6f},
    }};
    const auto& c = colors[static_cast<std::size_t>(form)];
    return {c[0], c[1], c[2], 1};
}

}  // namespace

RunnerBody BuildRunnerBody(engine::World& world, const RunnerSetup& setup, const RunnerBodyPlan& plan) {
    SetUpContentLayers(world.physics());
    RunnerBody parts;

    engine::GameObject& root = world.CreateObject(plan.name);
    root.setTag(plan.tag);
    root.layer = kRunnerLayer;
    root.transform().setPosition({setup.startX, setup.startY, setup.startZ});
    parts.root = &root;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.mass = 60;
    auto& mainCollider = root.AddComponent<engine::CapsuleCollider>();
    mainCollider.radius = 0.4f;
    mainCollider.height = 1.8f;
    mainCollider.center = {0, 0.9f, 0};
    mainCollider.isTrigger = true;
    parts.body = &body;
    parts.mainCollider = &mainCollider;

    // The controller comes before the animator, so that the animator reads this frame's booleans.
    if (plan.addController) plan.addController(root);

    auto& animator = root.AddComponent<engine::Animator>();
    animator.setController(RunnerAnimatorController());
    parts.animator = &animator;

    // The detector: every track contact of the runner comes through here.
    engine::GameObject& detect = scene_kit::CreateChild(root, "ColliderDetect", {0, 0, 0});
    // On its own layer: the only part of the runner that meets the track's markers, and never its own
    // limbs (deep overlaps, costly to resolve).
    detect.layer = kDetectorLayer;
    auto& detectShape = detect.AddComponent<engine::BoxCollider>();
    detectShape.size = {0.8f, 1.8f, 0.8f};
    detectShape.center = {0, 0.9f, 0};
    detectShape.isTrigger = true;
    // Late in a run the runner covers more than its own depth between two physics steps, and the
    // track's markers are thin: sweep it, so no marker or pickup is jumped over, however fast the
    // difficulty has made the race (speeds rise with every win). Revivals and the second place are
    // jumps and say so (JumpRunnerTo); the limit only keeps a jump nobody announced from sweeping a
    // whole level.
    detectShape.continuousUpTo = 60.0f;
    if (plan.addDetector) plan.addDetector(detect);

    // The hands that break walls (and, for the player, hit the boss).
    for (const auto& [name, tag, x] : {std::tuple{"RightHand", plan.rightHandTag, 0.45f},
                                       std::tuple{"LeftHand", plan.leftHandTag, -0.45f}}) {
        if (!tag) continue;
        engine::GameObject& hand = scene_kit::CreateChild(root, name, {x, 1.2f, 0.35f});
        hand.setTag(tag);
        hand.layer = kRunnerLayer;  // never tested against its own limbs
        auto& shape = hand.AddComponent<engine::SphereCollider>();
        shape.radius = 0.2f;
        shape.isTrigger = true;
    }

    // The ragdoll: the hip, held by the animation until death. It wears the visible body, so a dead
    // runner's whole figure tumbles and lies where the hip does, and it collides as the suit is drawn
    // (the suit capsule below, 0.9 wide and 1.9 tall from the feet), so the figure lies on the floor,
    // not in it. Limbs hanging from the hip would be inside the suit, and each cost the frames of a
    // death a joint and a tumbling body: the legs alone took a dying runner's frame from about 50 k
    // instructions to 87 k.
    constexpr float kHipHeight = 1.0f;
    engine::GameObject& hip = scene_kit::CreateChild(root, "Hip", {0, kHipHeight, 0});
    hip.layer = kRagdollLayer;
    auto& hipBody = hip.AddComponent<engine::Rigidbody>();
    hipBody.isKinematic = true;
    hipBody.mass = 15;
    auto& hipShape = hip.AddComponent<engine::CapsuleCollider>();
    hipShape.radius = 0.45f;
    hipShape.height = 1.9f;
    hipShape.center = {0, 0.9f - kHipHeight, 0};
    parts.hip = &hip;
    parts.ragdoll.push_back(&hipBody);

    // The visible body, worn on the hip (its feet on the runner's ground while the hip is held): what
    // the pop-in of a new form scales.
    engine::GameObject& look = scene_kit::CreateChild(hip, "Body", {0, -kHipHeight, 0});
    parts.look = &look.transform();
    for (int form = 0; form < kFormCount; ++form) {
        const auto type = static_cast<TypeHuman>(form);
        // A suit in the form's colour, a head, and the outline of what the form can do (wings, a fin,
        // claws...): the same outline as the form's pickup on the track.
        engine::GameObject& cloths = scene_kit::CreateChild(look, "Cloths_" + std::string(EnumName(type)), {0, 0, 0});
        const engine::Color suit = FormColor(form);
        scene_kit::CreatePart(cloths, "Suit", engine::PrimitiveMesh::Capsule, {0, 0.9f, 0}, {0.9f, 0.95f, 0.9f}, suit);
        scene_kit::CreatePart(cloths, "Head", engine::PrimitiveMesh::Sphere, {0, 2.05f, 0}, {0.55f, 0.55f, 0.55f},
                              {0.93f, 0.78f, 0.65f, 1});
        scene_kit::AddPowerParts(cloths, scene_kit::PowerOfForm(type), suit);
        cloths.SetActive(false);
        parts.clothes.push_back({type, &cloths});
    }
    engine::GameObject& weapon = scene_kit::CreateChild(look, "WeaponKiller", {0.45f, 1.0f, 0.3f});
    scene_kit::DrawPrimitive(weapon, engine::PrimitiveMesh::Box, {0.7f, 0.7f, 0.75f, 1});
    weapon.transform().setLocalScale({0.08f, 0.6f, 0.08f});
    weapon.SetActive(false);
    parts.weapon = &weapon;

    engine::GameObject& rope = scene_kit::CreateChild(root, "day_thung", {0, 2.0f, 0.3f});
    scene_kit::DrawPrimitive(rope, engine::PrimitiveMesh::Cylinder, {0.3f, 0.25f, 0.2f, 1});
    rope.transform().setLocalScale({0, 0, 0});
    parts.rope = &rope;

    // Effects: pre-built, only shown, hidden, played and stopped.
    engine::GameObject& fx = scene_kit::CreateChild(root, "Fx", {0, 0, 0});
    {  // the burst of a change of form: shown for half a second, so it plays as soon as it shows
        engine::ParticleSystem& burst = Effect(fx, "FXChangeCharacter", {0, 1.1f, 0});
        burst.playOnAwake = true;
        burst.rateOverTime = 80;
        burst.lifetime = 0.5f;
        burst.transform().setLocalScale({2.6f, 2.6f, 2.6f});
        // White sparks with a warm edge: bright on every form's colour.
        scene_kit::DrawPrimitive(burst.gameObject(), engine::PrimitiveMesh::None, {1.0f, 0.97f, 0.8f, 1});
        parts.fxChange = &burst.gameObject();
    }
    parts.sword = &Effect(fx, "FxSword");
    parts.slow = &Effect(fx, "Slow", {0, 0.1f, 0});
    for (std::size_t i = 0; i < kRunnerFxNames.size(); ++i) {
        engine::ParticleSystem& system = Effect(fx, kRunnerFxNames[i]);
        // The ice is played in place, never shown or hidden: it stays active.
        if (i == kRunnerFxFrozenMan) system.gameObject().SetActive(true);
        parts.fx[i].push_back(&system);
    }
    return parts;
}

TrackGuard& AddTrackGuard(const RunnerBody& parts, const RunnerSetup& setup, const char* runnerName,
                          TrackGuard::Runner runner) {
    auto& guard = parts.root->AddComponent<TrackGuard>();
    guard.runner = std::move(runner);
    guard.runnerName = runnerName;
    if (setup.blockL) guard.blockL = setup.blockL->gameObject().handle();
    if (setup.blockR) guard.blockR = setup.blockR->gameObject().handle();
    guard.floorY = setup.startY;
    guard.start = {setup.startX, setup.startY, setup.startZ};
    return guard;
}

CharacterControll& BuildPlayerRunner(engine::World& world, const RunnerSetup& setup) {
    engine::World::ConstructionScope scope(world);
    CharacterControll* runner = nullptr;
    RunnerBodyPlan plan;
    plan.name = "Player";
    plan.tag = Tags::Player;
    plan.rightHandTag = Tags::RightHand;
    plan.leftHandTag = Tags::LeftHand;
    plan.addController = [&](engine::GameObject& root) { runner = &root.AddComponent<CharacterControll>(); };
    plan.addDetector = [&](engine::GameObject& detect) { detect.AddComponent<CharacterColliderDetect>().player = runner; };
    const RunnerBody parts = BuildRunnerBody(world, setup, plan);
    WireRunnerBody(*runner, parts, setup);
    AddTrackGuard(parts, setup, "player",
                  {[runner] { return runner->currentState(); },
                   [runner] { runner->characterFSM->ChageState(characterState::Die); },
                   [runner] { return runner->controller(); }, &runner->PositionRevive, &runner->PositionStartBeforeTrap});
    return *runner;
}

}  // namespace vexaroo
