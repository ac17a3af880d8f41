/*
 * Runs the player's side of the finish duel and of a lost two-runner race. The tap button calls
 * Tap, which throws a normal punch while the boss boxes and, once isBonusTime is set, turns the
 * force bar's reading into the boss's finishing force and throws the last punch.
 * SetWhenComboBoxing opens that phase, its coroutine sets isBonusTime after a pause, and WinBoxing
 * clears it. The lost race takes its own path: it puts the runner back to rest at the second place
 * and opens the lose screen. Work that continues after a wait holds the runner by handle, since it
 * may be gone by then.
 */
#include "runners/character_duel.hpp"

#include "audio/sound_manager.hpp"
#include "economy/ui/force_bar.hpp"
#include "economy/ui/heart_controll.hpp"
#include "economy/ui/tap_controll.hpp"
#include "economy/ui/ui_controller.hpp"
#include "economy/ui/ui_lose.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_fsm.hpp"
#include "runners/ragdoll_limbs.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/tags.hpp"
#include "runners/track_guard.hpp"
#include "track/boss_controll.hpp"
#include "track/camera_controller.hpp"

namespace vexaroo::duel {
namespace {

// A hand that jabs: it remembers where it rests, so a punch thrown while the last one is still out
// starts from the rest pose instead of creeping forward.
class DuelHand : public engine::Component {
public:
    // Stored once, when JabWith adds the component and no jab has moved the hand yet; both legs of
    // the jab are measured from it.
    float restZ = 0;
    engine::TweenHandle jab;

    // With a rest z of 0.1 the hand goes to 0.8 in 0.08 s and back to 0.1 in another 0.08 s, so a
    // full jab takes 0.16 s.
    void Throw() {
        // The running leg has to end first, or it would go on writing z after the reset below.
        jab.Kill();
        engine::Transform& hand = transform();
        const engine::Vector3 p = hand.localPosition();
        hand.setLocalPosition({p.x, p.y, restZ});
        jab = engine::tween::LocalMoveZ(hand, restZ + kHandReach, kJabSeconds).OnComplete([this] {
            // The return leg goes into the same handle, so the next Throw can cut it short too.
            jab = engine::tween::LocalMoveZ(transform(), restZ, kJabSeconds);
        });
    }
};

UiController* Ui() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->uiController : nullptr;
}

HeartControll* Hearts() {
    UiController* ui = Ui();
    return ui ? ui->heartControll.Get() : nullptr;
}

TapControll* TapButton() {
    UiController* ui = Ui();
    return ui ? ui->tapControll.Get() : nullptr;
}

CameraController* Camera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->mainCamera : nullptr;
}

BossControll* BossOf(const CharacterControll& runner) {
    const GameController* level = runner.controller();
    return level ? level->Boss : nullptr;
}

// Without a heart display both hearts are traced as 1.
void TraceDuel(const char* phase) {
    if (!Trace::Enabled()) return;
    const HeartControll* hearts = Hearts();
    Trace::Event("duel", {{"phase", phase},
                          {"player", hearts ? hearts->PlayerHeart() : 1.0f},
                          {"boss", hearts ? hearts->BossHeart() : 1.0f}});
}

engine::Transform& Body(CharacterControll& runner) {
    return runner.transform_Character ? *runner.transform_Character : runner.transform();
}

void JabWith(CharacterControll& runner, int idPunch) {
    // The even punches come from the right.
    engine::Transform* hand = Body(runner).Find(idPunch % 2 == 0 ? Tags::RightHand : Tags::LeftHand);
    if (!hand) return;
    // The component is added on a hand's first punch, so runners need no setup for the duel.
    DuelHand* jab = hand->gameObject().GetComponent<DuelHand>();
    if (!jab) {
        jab = &hand->gameObject().AddComponent<DuelHand>();
        jab->restZ = hand->localPosition().z;
    }
    jab->Throw();
}

// Lowers the punch flag 0.01 s after Punch raised it, so it acts as a pulse and the same punch can
// be raised again by a later tap.
engine::Routine DelayAniBoxing(engine::Handle<CharacterControll> runner, std::int32_t animKey) {
    co_await engine::WaitForSeconds(0.01f);
    if (CharacterControll* r = runner.Get()) r->SetAnim(animKey, false);
}

engine::Routine DelayBtnEnd1Player(engine::Handle<CharacterControll> runner, float wait) {
    UiController* ui = Ui();
    if (ui) ui->TapBtn(false);
    if (HeartControll* hearts = Hearts()) hearts->ShowForceBar(true);
    if (CharacterControll* r = runner.Get())
        if (BossControll* boss = BossOf(*r))
            if (CameraController* camera = Camera()) camera->SetCamWhenBossLose(boss->Hips);
    co_await engine::WaitForSeconds(wait);
    // The runner is looked up again after the wait; if it is gone, the finish never opens.
    CharacterControll* r = runner.Get();
    if (!r) co_return;
    // Until this is set, Tap ignores the finishing tap and WinBoxing refuses the win.
    r->isBonusTime = true;
    if (TapControll* tap = TapButton()) tap->EnableTap(true);
    if (UiController* later = Ui()) later->TapBtn(true);
    TraceDuel("finish_tap");
}

// One drawn number picks both the animation and the hand: 3 plays kPunches[3] and, being odd, jabs
// with the left. The finishing argument only reaches the trace.
void Punch(CharacterControll& runner, bool finishing) {
    runner.idPunch = engine::Random::Range(0, static_cast<int>(RunnerAnim::kPunches.size()));
    const std::int32_t key = RunnerAnim::kPunches[static_cast<std::size_t>(runner.idPunch)];
    runner.SetAnim(key, true);
    runner.StartCoroutine(DelayAniBoxing(runner.handleAs<CharacterControll>(), key));
    JabWith(runner, runner.idPunch);
    if (Trace::Enabled()) Trace::Event("punch", {{"by", "player"}, {"id", runner.idPunch}, {"finishing", finishing}});
}

}  // namespace

// With force 2, forceX1 (0, 1, 10) and baseForce (0, 5, 20) the result is (0, 6, 40): only z is
// multiplied before the base is added.
engine::Vector3 FinishingForce(float force, const engine::Vector3& forceX1, const engine::Vector3& baseForce) {
    return {forceX1.x + baseForce.x, forceX1.y + baseForce.y, force * forceX1.z + baseForce.z};
}

void RouteDuelTaps(CharacterControll& runner) {
    TapControll* tap = TapButton();
    if (!tap) return;
    // The callback keeps a handle instead of the reference, so a tap after the runner is gone does
    // nothing.
    tap->onTap = [self = runner.handleAs<CharacterControll>()] {
        if (CharacterControll* r = self.Get()) Tap(*r);
    };
}

void Tap(CharacterControll& runner) {
    if (runner.currentState() != characterState::Boxing) return;
    BossControll* boss = BossOf(runner);
    if (boss && boss->isBoxingState) {
        NormalPunch(runner);
        return;
    }
    // Between the boss going down and the "Finish!" prompt the tap waits.
    if (!runner.isBonusTime) return;
    // Stays 1 when there is no force bar, which leaves ForceX1Finish unscaled.
    float force = 1;
    UiController* ui = Ui();
    if (ForceBar* bar = ui ? ui->forceBar.Get() : nullptr) {
        bar->StopMove();
        force = bar->GetForce();
    }
    const DataGame& data = runner.data();
    // Stored before the punch is thrown, so the boss already has the force when the hand reaches
    // it.
    if (boss) boss->ForceFinish = FinishingForce(force, data.ForceX1Finish, data.BaseForceFinish);
    if (Trace::Enabled()) Trace::Event("force", {{"value", force}});
    if (ui) ui->OpenUiForceBar(false);
    ComboPunch(runner);
}

void NormalPunch(CharacterControll& runner) { Punch(runner, false); }
void ComboPunch(CharacterControll& runner) { Punch(runner, true); }

void SetWhenComboBoxing(CharacterControll& runner) {
    Sound().PlayBoxing_finish_him();
    UiController* ui = Ui();
    if (ui) ui->OpenUiForceBar(true);
    runner.StartCoroutine(DelayBtnEnd1Player(runner.handleAs<CharacterControll>(), 1.0f));
    if (TapControll* tap = TapButton()) tap->SetText("Finish!");
    if (ui) ui->ShowHeart(false);
    TraceDuel("finish");
}

// Clearing isBonusTime here also makes Tap ignore further finishing taps.
void WinBoxing(CharacterControll& runner) {
    // One finishing punch wins once, whatever else the hand touches on its way.
    if (!runner.isBonusTime) return;
    runner.isBonusTime = false;
    runner.SetAnim(RunnerAnim::Win, true);
    if (UiController* ui = Ui()) {
        ui->TapBtn(false);
        ui->ShowHeart(false);
    }
    TraceDuel("won");
    runner.Win(1.0f);
}

void LoseWhen2vs2(CharacterControll& runner) {
    runner.InitFx();
    Sound().SetSoundWhenStartNewLevel();
    Sound().StopBGM();
    runner.batRa = true;
    runner.MoveWhenVacham.Pause();
    runner.characterFSM->ChageState(characterState::Idle);
    GameController* level = runner.controller();
    // Without a second place the runner is reset where it stands.
    const engine::Vector3 second = level && level->vitriso2 ? level->vitriso2->position() : Body(runner).position();
    SetWhenLose2vs2(runner, second);
    runner.Scale_Day_Thung.Pause();
    if (runner.day_thung) runner.day_thung->transform().setLocalScale({0, 0, 0});
    runner.SetHero(runner.type_owner);
    // Has to follow SetWhenLose2vs2, which sets the body's rotation itself.
    Body(runner).setRotation(engine::math::Euler(0, 180, 0));
    // MoveToBoxing checks this result and returns early on Lose, so a late arrival cannot turn the
    // race into a win.
    if (level) level->result = LevelResult::Lose;
    if (UiController* ui = Ui()) {
        ui->OpenUiLose();
        if (UiLose* lose = ui->uiLose.Get()) lose->SetWhenLoseEndGame();
    }
    TraceDuel("lost_race");
}

void SetWhenLose2vs2(CharacterControll& runner, engine::Vector3 position) {
    Sound().SetSoundWhenStartNewLevel();
    if (CameraController* camera = Camera()) camera->SetCameraWhenRevive(position);
    runner.batRa = true;
    runner.MoveWhenVacham.Kill();
    if (runner.animator) runner.animator->setEnabled(true);
    GameController* level = runner.controller();
    if (runner_track::BossIsBoxing(level)) {
        runner_track::ReinitBossAndUi(level);
        runner.SetAnim(RunnerAnim::Jump, false);
    }
    // PunchDelay holds the routine that ends a punch or hammer blow by entering Run; left running,
    // it would pull the runner out of Idle.
    runner.StopCoroutine(runner.PunchDelay);
    // A jump still in flight would go on moving the body after it is placed below.
    runner.moveEnterTrap.Kill();
    runner.CanVacham = false;
    runner.characterFSM->ChageState(characterState::Idle);
    engine::Transform& body = Body(runner);
    JumpRunnerTo(body, position);
    body.setRotation(engine::Quaternion{1, 0, 0, 0});
    runner.SetHero(runner.type_owner);
    // From here the physics goes back to rest: the main body kinematic, its collider a trigger,
    // the limbs no longer thrown, and the hip at its stored local position in case the ragdoll
    // moved it.
    if (runner.ri) runner.ri->isKinematic = true;
    if (runner.collider) runner.collider->isTrigger = true;
    ragdoll_limbs::SetThrown(runner.RigidbodiesRagdoll, false);
    if (runner.Hip) runner.Hip->transform().setLocalPosition(runner.LocalPositionHip);
}

}  // namespace vexaroo::duel
