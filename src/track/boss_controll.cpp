/*
 * Runs the boss's side of the duel, from the first punch to the ragdoll. While isBoxingState is
 * on, Update counts frames and throws punches; trigger contacts pass through OnPunched into a
 * timed reaction that lowers the heart bar. An empty bar ends the exchange and hands the player's
 * runner its combo, while the knockdown itself waits for a call to Die. Awake must record the rest
 * poses before Init, because Init uses them to undo what a duel has changed.
 */
#include "track/boss_controll.hpp"

#include "audio/sound_manager.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_image_fill.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "economy/data_level.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_duel.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/tags.hpp"
#include "track/camera_controller.hpp"
#include "track/wall_end_game.hpp"

namespace vexaroo {
namespace {

UiController* Ui() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->uiController : nullptr;
}

int DisplayLevel() {
    if (GameManager* gm = GameManager::Instance()) return gm->dataLevel().displayLevel;
    return 1;
}

// Built on first use and kept for the rest of the run, so data() can hand out a reference to it.
const DataGame& DefaultData() {
    static const DataGame defaults;
    return defaults;
}

// The boss's heart bar as drawn; a level without screens has a boss that cannot be beaten by hearts.
float BossHeart() {
    if (UiController* ui = Ui())
        if (HeartControll* hearts = ui->heartControll.Get())
            if (UIImageFill* fill = hearts->HeartFillBoss.Get()) return fill->value();
    return 1;
}

}  // namespace

// The boss's own data wins over the race controller's, and the defaults come last. The choice is
// made anew on each call, so a controller assigned later is picked up.
const DataGame& BossControll::data() const {
    if (dataGame) return *dataGame;
    if (const GameController* level = gameController.Get())
        if (level->dataGame) return *level->dataGame;
    return DefaultData();
}

void BossControll::SetAnim(std::int32_t id, bool value) {
    if (animator) animator->SetBool(id, value);
}

void BossControll::Awake() {
    limbLocalPositions_.clear();
    limbLocalRotations_.clear();
    // An empty limb slot still gets an entry, so index i means the same limb in all three lists
    // when Init restores the pose.
    for (engine::Rigidbody* limb : RigidbodiesRagdoll) {
        limbLocalPositions_.push_back(limb ? limb->transform().localPosition() : engine::Vector3{0, 0, 0});
        limbLocalRotations_.push_back(limb ? limb->transform().localRotation() : engine::Quaternion{1, 0, 0, 0});
    }
    // Measured before Init runs, since Init puts the fists back to these depths.
    if (leftFist) leftFistRest_ = leftFist->localPosition().z;
    if (rightFist) rightFistRest_ = rightFist->localPosition().z;
    // A boss built inside the level's hierarchy finds its race controller there.
    if (!gameController)
        if (GameController* level = gameObject().GetComponentInParent<GameController>())
            gameController = level->handleAs<GameController>();
    is_radom = false;
    isBoxing = false;
    Init();
}

// Also serves a revival in mid-duel, so it clears flags, timers and tweens whatever state the boss
// was in.
void BossControll::Init() {
    if (const GameController* level = gameController.Get()) numberPlayer = level->numberPlayer;
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
    SetAnim(RunnerAnim::Win, false);
    TimeEachHit = data().TimeBossHit;
    isHited = false;
    _hit = false;
    TimeHit = 0;
    isBoxingState = false;
    // A reaction still waiting would otherwise deal its damage or clear isHited in the new duel.
    // DelayPunch is cut off too, which is why _hit is cleared by hand: left on, it would stop the
    // frame count for good.
    StopAllCoroutines();
    // The tweens go before the fists are placed, or a running jab would move them off the rest
    // point again.
    leftJab_.Kill();
    rightJab_.Kill();
    if (leftFist) {
        leftFist->setLocalPosition({leftFist->localPosition().x, leftFist->localPosition().y, leftFistRest_});
        leftFist->gameObject().SetActive(true);
    }
    if (rightFist) {
        rightFist->setLocalPosition({rightFist->localPosition().x, rightFist->localPosition().y, rightFistRest_});
        rightFist->gameObject().SetActive(true);
    }
    // A boss knocked down earlier stands up again where it was built.
    if (fallen_) {
        for (std::size_t i = 0; i < RigidbodiesRagdoll.size(); ++i) {
            engine::Rigidbody* limb = RigidbodiesRagdoll[i];
            if (!limb) continue;
            limb->setVelocity({0, 0, 0});
            limb->setAngularVelocity({0, 0, 0});
            // Held by the animation again, no longer by physics; the animator comes back on only
            // once the limbs are posed.
            limb->isKinematic = true;
            limb->transform().setLocalPosition(limbLocalPositions_[i]);
            limb->transform().setLocalRotation(limbLocalRotations_[i]);
        }
        if (animator) animator->setEnabled(true);
        fallen_ = false;
    }

    // is_radom lets the draw happen once after Awake. With three looks idHero is 0, 1 or 2, and
    // only that look stays on.
    if (numberPlayer == 1 && !is_radom && !hero.empty()) {
        idHero = engine::Random::Range(0, static_cast<int>(hero.size()));
        if (_weaponOctopus) _weaponOctopus->SetActive(idHero == 0);
        for (std::size_t i = 0; i < hero.size(); ++i)
            if (hero[i]) hero[i]->SetActive(static_cast<int>(i) == idHero);
        is_radom = true;
    }
    if (numberPlayer == 2) gameObject().SetActive(false);
}

// ---- Rhythm ---------------------------------------------------------------------------------------

void BossControll::Update() {
    if (!isBoxingState) return;
    // Frames, not seconds: the rhythm is the designer's count of frames between two punches. A frame of
    // a paused game (the clock stopped under the pause screen or an advert) is no frame of the duel.
    if (world().time().timeScale() <= 0) return;
    // With TimeEachHit at 80 the punch comes on the 81st counted frame. The count keeps rising
    // while a hit holds the boss back, so an overdue punch follows as soon as isHited clears.
    if (!_hit) TimeHit += 1;
    if (TimeHit > TimeEachHit && (DisplayLevel() > kBossUnflinchingAbove || !isHited)) ThrowPunch();
}

void BossControll::ThrowPunch() {
    TimeHit = 0;
    _hit = true;
    idPunch = engine::Random::Range(0, static_cast<int>(RunnerAnim::kPunches.size()));
    const std::int32_t key = RunnerAnim::kPunches[static_cast<std::size_t>(idPunch)];
    SetAnim(key, true);
    ++punchesThrown_;
    // The even punches come from the right.
    Jab(idPunch % 2 == 0 ? rightFist : leftFist);
    if (Trace::Enabled()) Trace::Event("punch", {{"by", "boss"}, {"id", idPunch}});
    StartCoroutine(DelayPunch(key));
}

// Turns the animator flag into a short pulse. Until it ends, _hit keeps TimeHit at zero, so the
// next interval starts after the pulse.
engine::Routine BossControll::DelayPunch(std::int32_t animKey) {
    co_await engine::WaitForSeconds(0.01f);
    _hit = false;
    SetAnim(animKey, false);
}

void BossControll::Jab(engine::Transform* fist) {
    if (!fist) return;
    const bool right = fist == rightFist;
    engine::TweenHandle& jab = right ? rightJab_ : leftJab_;
    const float rest = right ? rightFistRest_ : leftFistRest_;
    // A new jab starts from rest even if the last one is still out; otherwise its reach would
    // vary. Each fist has its own handle, so left and right can overlap.
    jab.Kill();
    fist->setLocalPosition({fist->localPosition().x, fist->localPosition().y, rest});
    engine::Transform* f = fist;
    const float back = jabSeconds;
    // From a rest depth of 0.2 the fist goes to 0.95 and back in 0.09 s each way. The return leg
    // takes over the same handle, so Kill stops whichever leg is running.
    jab = engine::tween::LocalMoveZ(*fist, rest + fistReach, jabSeconds).OnComplete([this, f, rest, back, right] {
        (right ? rightJab_ : leftJab_) = engine::tween::LocalMoveZ(*f, rest, back);
    });
}

void BossControll::SetWhenisHited() {
    for (std::int32_t punch : RunnerAnim::kPunches) SetAnim(punch, false);
}

// ---- Being hit ------------------------------------------------------------------------------------

void BossControll::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& hitter = other.gameObject();
    // Each test reads isHited as it is now: the right hand's hit blocks a left one in the same contact.
    if (hitter.CompareTag(Tags::RightHand) && !isHited) OnPunched(true);
    if (hitter.CompareTag(Tags::LeftHand) && !isHited) OnPunched(false);
}

void BossControll::OnPunched(bool rightHand) {
    if (fallen_) return;
    // Set at once, before any waiting, so further contacts are ignored until the reaction clears
    // it.
    isHited = true;
    Sound().PlayPunchBody();
    GameController* level = gameController.Get();
    CharacterControll* player = level ? level->player : nullptr;
    // Checked before isBoxingState, so one touch wins in bonus time even outside a duel. isHited
    // stays set here, which keeps later contacts from winning again before Init.
    if (player && player->isBonusTime) {
        duel::WinBoxing(*player);
        if (GameManager* gm = GameManager::Instance())
            if (gm->mainCamera) gm->mainCamera->isFollow = true;
        return;
    }
    if (!isBoxingState) {
        // Between duels (a hand passing by) a punch hurts nobody.
        isHited = false;
        return;
    }
    SetWhenisHited();
    StartCoroutine(HitReaction(rightHand ? RunnerAnim::Hit1 : RunnerAnim::Hit, 0.001f));
}

// isHited holds for 0.3 s after the damage, which limits how often the boss can be hurt. Up to
// display level 14 it also delays his punches; from 15 he takes the damage at once, without the
// animation.
engine::Routine BossControll::HitReaction(std::int32_t animKey, float delay) {
    if (DisplayLevel() > kBossUnflinchingAbove) {
        ApplyDamage();
        co_await engine::WaitForSeconds(0.3f);
        isHited = false;
        co_return;
    }
    SetAnim(animKey, true);
    co_await engine::WaitForSeconds(delay);
    ApplyDamage();
    SetAnim(animKey, false);
    co_await engine::WaitForSeconds(0.3f);
    isHited = false;
}

void BossControll::ApplyDamage() {
    if (UiController* ui = Ui())
        ui->TruHeartBoss(static_cast<float>(data().DamagePlayer), static_cast<float>(data().HeartBoss));
    // The bar is read back after the hit, so its drawn value is what decides the duel.
    const float heart = BossHeart();
    if (Trace::Enabled()) Trace::Event("boss_hit", {{"heart", heart}});
    if (heart <= 0 && isBoxingState) {
        // Cleared first, so a later hit on an empty bar cannot start the combo twice.
        isBoxingState = false;
        if (UiController* ui = Ui())
            if (TapControll* tap = ui->tapControll.Get()) tap->EnableTap(false);
        GameController* level = gameController.Get();
        if (CharacterControll* player = level ? level->player : nullptr) duel::SetWhenComboBoxing(*player);
    }
}

// ---- End of the duel ------------------------------------------------------------------------------

void BossControll::Win() {
    SetAnim(RunnerAnim::Win, true);
    isBoxingState = false;
}

void BossControll::Die(engine::Vector3 force) {
    // A second blow changes nothing until Init has stood the boss up again.
    if (fallen_) return;
    fallen_ = true;
    isBoxingState = false;
    leftJab_.Kill();
    rightJab_.Kill();
    // The fists belong to the standing boxer; the falling body has none that could still hit.
    if (leftFist) leftFist->gameObject().SetActive(false);
    if (rightFist) rightFist->gameObject().SetActive(false);
    for (engine::Rigidbody* limb : RigidbodiesRagdoll)
        if (limb) {
            // A kinematic body ignores forces, so the limbs are released before the blow is
            // applied below.
            limb->isKinematic = false;
            limb->WakeUp();
        }
    // Left on, the animator would keep posing the limbs against the physics.
    if (animator) animator->setEnabled(false);
    // Once per body, all on the first: the blow's strength grows with the size of the ragdoll.
    if (!RigidbodiesRagdoll.empty() && RigidbodiesRagdoll.front())
        for (std::size_t i = 0; i < RigidbodiesRagdoll.size(); ++i)
            RigidbodiesRagdoll.front()->AddForce(force, engine::ForceMode::Force);
    if (Trace::Enabled())
        Trace::Event("boss_knocked", {{"x", force.x}, {"y", force.y}, {"z", force.z},
                                      {"bodies", RigidbodiesRagdoll.size()}});
    // Comes after the push, and only for a wall that is active in the scene.
    GameController* level = gameController.Get();
    if (WallEndGame* wall = level ? level->wallEndGame : nullptr)
        if (wall->gameObject().activeInHierarchy()) wall->Block();
}

}  // namespace vexaroo
