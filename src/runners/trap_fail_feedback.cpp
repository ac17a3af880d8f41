#include "runners/trap_fail_feedback.hpp"

#include <memory>

#include "audio/sound_manager.hpp"
#include "economy/ui/ui_fail_flash.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/slow_motion.hpp"
#include "game/trace.hpp"
#include "runners/runner.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {

TrapFailLook TrapFailLookOf(TypeTrap kind) {
    switch (kind) {
        // Sinks at under 2 units a second: a couple of units below the fall point by the lose screen.
        case TypeTrap::Water: return {{0.35f, 0.7f, 1.0f, 1}, 0.35f, 0.35f, {0, 0, 0}, 6};
        case TypeTrap::Abyss: return {{0.55f, 0.38f, 0.2f, 1}, 0.5f, 0.45f, {0, 0, 0}, 0};
        case TypeTrap::HighWall:
        case TypeTrap::Wall: return {{0.85f, 0.82f, 0.75f, 1}, 0.8f, 0.45f, {0, 4, -9}, 0};
        case TypeTrap::Enermy: return {{1.0f, 0.35f, 0.15f, 1}, 0.7f, 0.4f, {0, 5, -8}, 0};
        case TypeTrap::None: break;
    }
    return {{1, 1, 1, 1}, 0, 0, {0, 0, 0}, 0};
}

namespace {

// How fast a body knocked off what it ran into turns over, radians a second.
constexpr float kKnockTumble = 6.0f;

// The level's burst, made at the first failure of a level under its race controller (a failure is no
// frame of the race: the one allocation is fine), found again after that.
engine::ParticleSystem* BurstOf(Runner& runner) {
    GameController* level = runner.controller();
    if (!level) return nullptr;
    engine::Transform& parent = level->transform();
    if (engine::Transform* found = parent.Find(kFxTrapFail))
        return found->gameObject().GetComponent<engine::ParticleSystem>();
    engine::GameObject& o = runner.world().CreateObject(kFxTrapFail, &parent);
    auto& burst = o.AddComponent<engine::ParticleSystem>();
    burst.playOnAwake = false;
    burst.loop = false;
    burst.duration = 0.3f;
    burst.lifetime = 0.9f;
    burst.rateOverTime = 90;
    o.transform().setLocalScale({2.4f, 2.4f, 2.4f});
    // Only a tint for the burst: a renderer with no mesh draws nothing itself.
    o.AddComponent<engine::MeshRenderer>().setSharedMaterial(std::make_shared<engine::Material>(kFxTrapFail));
    return &burst;
}

void Burst(Runner& runner, const engine::Color& color, float height) {
    if (engine::ParticleSystem* burst = BurstOf(runner)) {
        if (auto* tint = burst->gameObject().GetComponent<engine::MeshRenderer>())
            if (const engine::MaterialPtr& m = tint->sharedMaterial()) m->setColor(color);
        burst->transform().setPosition(runner.Position() + engine::Vector3{0, height, 0});
        burst->Play();
    }
}

// What every lost moment shares: the red flash, and the slow-down the player feels it in.
void FlashAndSlow(Runner& runner) {
    if (UiFailFlash* flash = runner.world().FindObjectOfType<UiFailFlash>()) flash->Flash();
    if (SlowMotion* slow = runner.world().FindObjectOfType<SlowMotion>()) slow->Play();
}

// A duel or a race lost: traced, its own sting, the flash and the slow-down.
void PlayLostFeedback(Runner& runner, std::string_view event, std::string_view sting) {
    if (Trace::Enabled()) Trace::Event(event, {});
    runner.sound().PlayFailSting(sting);
    FlashAndSlow(runner);
}

}  // namespace

engine::Color HazardPuffColor(std::string_view kind) {
    if (kind == "Banana") return {1.0f, 0.88f, 0.2f, 1};
    if (kind == "Puddle") return {0.3f, 0.6f, 1.0f, 1};
    return {0.92f, 0.96f, 1.0f, 1};  // the wind's gust
}

void PlayHazardFeedback(Runner& runner, std::string_view kind) {
    if (Trace::Enabled()) Trace::Event("hazard_feedback", {{"kind", kind}});
    Burst(runner, HazardPuffColor(kind), 0.3f);
    runner.sound().PlayFailSting(kind);
    GameManager* gm = GameManager::Instance();
    if (gm && gm->mainCamera) gm->mainCamera->Shake(0.2f, 0.25f);
}

void PlayDuelLostFeedback(Runner& runner) { PlayLostFeedback(runner, "duel_lost_feedback", "Duel"); }

void PlayRaceLostFeedback(Runner& runner) { PlayLostFeedback(runner, "race_lost_feedback", "Race"); }

void PlayTrapFailFeedback(Runner& runner, TypeTrap kind) {
    const TrapFailLook look = TrapFailLookOf(kind);
    if (Trace::Enabled()) Trace::Event("trap_fail_feedback", {{"kind", EnumName(kind)}});
    // Left where the runner failed, at the height it ran: the body may sink or fall on through it.
    Burst(runner, look.burst, 0.8f);
    runner.sound().PlayFailSting(EnumName(kind));
    // Set now, felt once the body goes loose at the end of the fall.
    for (engine::Rigidbody* limb : runner.RigidbodiesRagdoll)
        if (limb) limb->drag = look.sinkDrag;
    // Knocked off what it ran into: the ragdoll is loose by now (the runner died at the trap).
    // It goes over the way it is thrown (its head first), as a body knocked off its feet does.
    if (look.knock != engine::Vector3{0, 0, 0}) {
        const engine::Vector3 across{look.knock.x, 0, look.knock.z};
        const engine::Vector3 tumble =
            glm::length(across) > 0 ? glm::cross(engine::math::kUp, glm::normalize(across)) * kKnockTumble
                                    : engine::Vector3{0, 0, 0};
        for (engine::Rigidbody* limb : runner.RigidbodiesRagdoll)
            if (limb && !limb->isKinematic) {
                limb->AddForce(look.knock, engine::ForceMode::VelocityChange);
                limb->setAngularVelocity(limb->angularVelocity() + tumble);
            }
    }
    GameManager* gm = GameManager::Instance();
    if (gm && gm->mainCamera) {
        gm->mainCamera->Shake(look.shake, look.shakeSeconds);
        gm->mainCamera->WatchFall(runner.Hip ? &runner.Hip->transform() : nullptr);
    }
    FlashAndSlow(runner);
}

void ClearTrapFailFeedback(Runner& runner) {
    for (engine::Rigidbody* limb : runner.RigidbodiesRagdoll)
        if (limb) limb->drag = 0.0f;
}

}  // namespace vexaroo
