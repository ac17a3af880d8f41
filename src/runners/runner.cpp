/*
 * Moves a runner along the track and applies what happens to it there: speed pads, the sword,
 * coins, bumps, death, revival and the finish jump. The frame callbacks only tick the state
 * machine, so behaviour over time comes from its states, from routines and from tweens. A timed
 * effect sets a shared field such as speedup, hasWeapon or isFall, waits, then sets it back.
 * Stopping such a routine early skips that last step, so the stop methods restore the fields
 * themselves. Start must run before any death or revival, because it records the poses that a
 * revival puts back.
 */
#include "runners/runner.hpp"

#include <algorithm>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tweens.hpp"
#include "foundation/fsm.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/track_guard.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo {
namespace {

// A runner without designer data still runs, on the defaults.
const DataGame& DefaultData() {
    // Built on the first call and shared by all runners without their own record, so the returned
    // reference stays valid.
    static const DataGame defaults;
    return defaults;
}

}  // namespace

Runner::Runner() = default;
Runner::~Runner() = default;

// The first match wins, so a tag listed twice resolves to its lower position. With a count of 3, a
// tag at position 2 returns 2, while one at position 3 is logged and returns -1.
int Runner::TagIndex(const std::vector<std::string>& tags, std::string_view tag, int count, std::string_view what) {
    const auto it = std::find(tags.begin(), tags.end(), tag);
    if (it == tags.end()) return -1;
    const int index = static_cast<int>(it - tags.begin());
    if (index < count) return index;
    engine::Log::Error("tag '" + std::string(tag) + "' names no " + std::string(what));
    return -1;
}

const DataGame& Runner::data() const { return dataGame ? *dataGame : DefaultData(); }

void Runner::SetAnim(std::int32_t id, bool value) {
    if (animator) animator->SetBool(id, value);
}

engine::Vector3 Runner::Position() const {
    return transform_Character ? transform_Character->position() : transform().position();
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void Runner::Start() {
    _move = this;
    // The hip and limb poses are read while the body is still whole; SetRagdoll(false) writes them
    // back later, and without them the hip would go to the origin of its parent.
    if (Hip) LocalPositionHip = Hip->transform().localPosition();
    heldPose_.Record(RigidbodiesRagdoll);
    // Only the colliders are switched off here; isKinematic keeps its scene value until the first
    // SetRagdoll.
    ragdoll_limbs::SetCollidersOn(RigidbodiesRagdoll, false);
    isHited = false;
    ChangeHero = false;
    batRa = false;
    isFall = false;
    speedup = 1;
}

void Runner::Update() { machine_->Tick(); }
void Runner::LateUpdate() { machine_->LateTick(); }
void Runner::FixedUpdate() { machine_->FixedTick(); }

// ---- Motion ---------------------------------------------------------------------------------------

void Runner::move(const engine::Vector3& offset) {
    if (!transform_Character) return;
    // Only x is limited, and a missing limit leaves its side open. With a right limit of 2, a
    // runner at 1.9 displaced by 0.3 ends at 2, not 2.2.
    engine::Vector3 p = transform_Character->position() + offset;
    if (const engine::GameObject* left = BlockL.Get()) p.x = std::max(p.x, left->transform().position().x);
    if (const engine::GameObject* right = BlockR.Get()) p.x = std::min(p.x, right->transform().position().x);
    transform_Character->setPosition(p);
}

// Sets the position as given, without the side limits that move applies.
void Runner::TelePort(const engine::Vector3& position) {
    if (transform_Character) transform_Character->setPosition(position);
}

// With Speed 10, speedup 1.5 and a frame of 0.02 s, the runner advances 0.3 units. Climb leaves
// speedup out, so pads do not change the climbing rate.
void Runner::Run() { move({0, 0, speedup * Speed * world().time().deltaTime()}); }
void Runner::Climb() { move({0, Speed * world().time().deltaTime(), 0}); }

// Calls must alternate with SetSpeedHuman: a second call in a row would store speedHero in
// Oldspeed, and the normal speed would be lost.
void Runner::SetSpeedHero() {
    Oldspeed = Speed;
    Speed = data().speedHero;
}
void Runner::SetSpeedHuman() { Speed = Oldspeed; }

// ---- Pads and sword -------------------------------------------------------------------------------

void Runner::TracePickup(const char* kind) const {
    if (Trace::Enabled()) Trace::Event("pickup", {{"runner", TraceName()}, {"kind", kind}});
}

void Runner::SetSpeedUp() {
    TracePickup("SpeedUp");
    // When two speed-ups overlap, the first to end gives the normal speed back; only the latest is kept,
    // for a death to stop it.
    speedUpTimer_ = StartCoroutine(SetTimeSpeedup());
}

void Runner::SetSpeedDown() {
    TracePickup("SpeedDown");
    speedDownTimer = StartCoroutine(SetTimeSpeeddown());
}

engine::Routine Runner::SetTimeSpeedup() { return SpeedPad(data().SpeedUp, data().TimeSpeedUp, false); }
engine::Routine Runner::SetTimeSpeeddown() { return SpeedPad(data().SpeedDown, data().TimeSpeedDown, true); }

engine::Routine Runner::SpeedPad(float factor, float seconds, bool slowFx) {
    sound().PlayItem_powerup();
    // The factor replaces the current one and is not multiplied with it: a 0.5 pad taken during a
    // factor of 2 gives 0.5, not 1.
    speedup = factor;
    if (slowFx) SetSlowFx(true);
    co_await engine::WaitForSeconds(seconds);
    if (slowFx) SetSlowFx(false);
    speedup = 1;
}

// The stopped routine never reaches its own ending, so the effect and the factor are restored
// here. The factor goes back to 1 whichever pad had set it.
void Runner::StopSpeedDown() {
    StopCoroutine(speedDownTimer);
    SetSlowFx(false);
    speedup = 1;
}

void Runner::SetSword() {
    TracePickup("Sword");
    sword = StartCoroutine(SetTimeSword());
}

engine::Routine Runner::SetTimeSword() {
    sound().PlayItem_powerup();
    ShowFx(FxSword, true);
    // VachamOtherPlayer reads this flag on the other runner, so from here until the time is up a
    // bump can kill whoever runs into this one.
    hasWeapon = true;
    co_await engine::WaitForSeconds(data().TimeSword);
    ShowFx(FxSword, false);
    hasWeapon = false;
}

void Runner::StopSword() {
    StopCoroutine(sword);
    hasWeapon = false;
    if (FxSword) FxSword->gameObject().SetActive(false);
}

void Runner::SetSlowFx(bool on) { ShowFx(Slow, on); }

// ---- Coins ----------------------------------------------------------------------------------------

void Runner::EatCoin(engine::GameObject& coin) {
    sound().PlayCoin();
    // The coin stays in the world for another 0.3 s while its effect plays; with the collider off
    // it cannot be collected twice.
    if (engine::Collider* c = coin.GetComponent<engine::Collider>()) c->setEnabled(false);
    // The order of the children matters: the first is the visible body, the second the pickup
    // effect. If either is missing it is logged, but the coin is still paid and removed.
    engine::Transform* body = coin.transform().FindChild(0);
    engine::Transform* effect = coin.transform().FindChild(1);
    if (!body || !effect) engine::Log::Error("coin '" + coin.name() + "' lacks its body and pickup effect children");
    if (body) body->gameObject().SetActive(false);
    PayCoin();
    if (effect) effect->gameObject().SetActive(true);
    StartCoroutine(PlayFXEatCoin(coin.handle()));
}

engine::Routine Runner::PlayFXEatCoin(engine::Handle<engine::GameObject> coin) {
    co_await engine::WaitForSeconds(0.3f);
    // The handle is looked up again after the wait, since the coin may have been destroyed
    // meanwhile.
    if (engine::GameObject* c = coin.Get()) world().Destroy(*c);
}

// ---- The other runner -----------------------------------------------------------------------------

void Runner::VachamOtherPlayer(Runner& other) {
    // The sword is tested before the bounce guard, so a runner that is already bouncing can still
    // be killed. Both runners must have CanVacham set.
    if (other.hasWeapon && other.CanVacham && CanVacham) {
        sound().PlayBodyImpact();
        // Cleared before Die is entered, so a further contact cannot kill the runner a second
        // time.
        CanVacham = false;
        // The revival point becomes the place of the armed runner, not the spot where this one
        // fell.
        PositionRevive = other.transform().position();
        EnterState(characterState::Die);
        return;
    }
    if (batRa || !transform_Character) return;
    const float x = transform_Character->position().x;
    const bool left = BouncesLeft(x, other.transform().position().x);
    sound().PlayBodyImpact();
    batRa = true;
    OnBounce(true);
    const float space = data().Space_bat_ra_sau_va_cham;
    // The tween sets x without going through move, so the side limit is applied to the target
    // here. From x 1 with a space of 2 and a right limit of 2.5, the target is 2.5 instead of 3.
    float target = left ? x - space : x + space;
    if (left) {
        if (const engine::GameObject* l = BlockL.Get()) target = std::max(target, l->transform().position().x);
    } else {
        if (const engine::GameObject* r = BlockR.Get()) target = std::min(target, r->transform().position().x);
    }
    if (Trace::Enabled()) Trace::Event("bounce", {{"runner", TraceName()}, {"to", target}});
    // batRa holds off new bounces until this tween completes, and OnBounce is told of both the
    // start and the end.
    MoveWhenVacham = engine::tween::MoveX(*transform_Character, target, data().TimeBatRaWhenVaCham).OnComplete([this] {
        batRa = false;
        OnBounce(false);
    });
}

// ---- Death and revival ----------------------------------------------------------------------------

void Runner::SetRagdoll(bool ragdoll) {
    ragdoll_limbs::SetRagdoll(ri, collider, RigidbodiesRagdoll, heldPose_, Hip, LocalPositionHip, ragdoll);
}

// The animator is switched off once the limbs are thrown, so that it does not go on posing them
// against the physics. OnDied comes last and finds the routines already stopped.
void Runner::Die() {
    SetAnim(RunnerAnim::Run, false);
    SetRagdoll(true);
    if (animator) animator->setEnabled(false);
    if (Trace::Enabled()) Trace::Event("runner_died", {{"runner", TraceName()}});
    StopRoutines();
    OnDied();
}

void Runner::StopRoutines() {
    StopCoroutine(TrapDelay);
    StopCoroutine(PunchDelay);
    StopCoroutine(rope_);
    StopCoroutine(ice_);
    // Stopping the speed-up leaves its factor in place; StopSpeedDown below sets it back to 1.
    StopCoroutine(speedUpTimer_);
    StopSword();
    StopSpeedDown();
}

void Runner::StartRevival() {
    StopRoutines();
    isFall = true;
    StartCoroutine(DelayTrapWhenRevive());
}

engine::Routine Runner::DelayTrapWhenRevive() {
    co_await engine::WaitForSeconds(0.5f);
    isFall = false;
}

void Runner::PutTogetherAt(engine::Vector3 position) {
    // The state changes first, then the body is moved, set upright and given its own form. The
    // limbs are put back before the animator is switched on again, so it takes over a body that is
    // already whole.
    EnterState(characterState::Idle);
    engine::Transform& body = transform_Character ? *transform_Character : transform();
    JumpRunnerTo(body, position);  // a jump back, not a run: nothing on the way counts as touched
    // The identity rotation, which undoes the 90 degree tilt of a fall into a trap.
    body.setRotation(engine::Quaternion{1, 0, 0, 0});
    SetHero(type_owner);
    SetRagdoll(false);
    if (animator) animator->setEnabled(true);
    if (Trace::Enabled())
        Trace::Event("revived", {{"runner", TraceName()}, {"x", position.x}, {"y", position.y}, {"z", position.z}});
}

// ---- The finish -----------------------------------------------------------------------------------

void Runner::JumpToFinish() {
    SetAnim(RunnerAnim::Jump, true);
    if (GameManager* gm = GameManager::Instance())
        if (gm->mainCamera) gm->mainCamera->SetCameraWhenBoxing();
    GameController* level = controller();
    // With nothing to jump or nowhere to land, boxing starts at once, so the finish is still
    // reached.
    if (!transform_Character || !level || !level->PositionWin) {
        ChangeBoxing();
        return;
    }
    // The finish jump shares this handle with the trap moves, so one still running is ended before
    // it can pull against the jump.
    moveEnterTrap.Kill();
    moveEnterTrap = engine::tween::Jump(*transform_Character, level->PositionWin->position(), 20.0f, 1, 1.3f)
                        .OnComplete([this] { ChangeBoxing(); });
}

// ---- The boss's fists -----------------------------------------------------------------------------

void Runner::HitedLeftHand() { HitedBy(RunnerAnim::Hit); }
void Runner::HitedRightHand() { HitedBy(RunnerAnim::Hit1); }

void Runner::HitedBy(std::int32_t animKey) {
    sound().PlayPunchBody();
    sound().PlayBodyImpact();
    SetAnim(animKey, true);
    isHited = true;
    // A hit interrupts the runner's own punches; otherwise their booleans would stay set beside
    // the hit animation.
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
    StartCoroutine(DelayHited(animKey));
}

engine::Routine Runner::DelayHited(std::int32_t animKey) {
    // Without a wait the boolean would go on and off within one call, and the animator would have
    // no chance to see it.
    co_await engine::WaitForSeconds(0.001f);
    // The hook runs while isHited is still true, so it can act as part of the reaction.
    OnBossHitLanded();
    isHited = false;
    SetAnim(animKey, false);
}

}  // namespace vexaroo
