// Traps: the zone records the kind, the entry marker decides pass or fail by the trap rule, the exit
// marker lands the runner and gives it its own form back. Hazards stun the runner for a fixed time. And
// the timed parts of the hero states: rope, ice, punches, hammer.
#include <algorithm>
#include <optional>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/particles.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/trace.hpp"
#include "runners/runner.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {

// The kind is read from typeTrap, so this must run before ChangeStateWhenExitTrap resets it to
// None.
void Runner::TraceTrap(TypeHuman form, bool passed, const char* outcome) const {
    if (Trace::Enabled())
        Trace::Event("trap", {{"runner", TraceName()},
                              {"kind", EnumName(typeTrap)},
                              {"form", EnumName(form)},
                              {"passed", passed},
                              {"outcome", outcome}});
}

// idTrap and typeTrap are set from the same index: the first selects the list in FormPassesTrap,
// the second the branch taken at the markers. The zone therefore has to be met before the entry
// marker. The gunfire started here for an enemy trap is switched off in ChangeStateWhenExitTrap.
void Runner::CompareTrapTag(std::string_view tag, engine::GameObject& /*zone*/) {
    const int index = TagIndex(data().TagTrap, tag, kTrapKinds, "trap kind");
    if (index < 0) return;
    idTrap = index;
    typeTrap = static_cast<TypeTrap>(index);
    if (typeTrap == TypeTrap::Enermy) sound().PlayGun_Shot(true);
}

// Searches row idTrap of ListTrap for idHuman: with a row of {2, 5}, form 5 passes and form 3
// fails. A pickup writes idHuman at once, while typeHuman waits for SetHero, so a form just picked
// up already counts. A missing or empty row is logged and treated as a fail.
bool Runner::FormPassesTrap() const {
    const std::vector<std::vector<int>>& lists = data().ListTrap;
    if (idTrap < 0 || static_cast<std::size_t>(idTrap) >= lists.size() ||
        lists[static_cast<std::size_t>(idTrap)].empty()) {
        engine::Log::Error("no hero forms listed for trap kind " + std::to_string(idTrap) +
                           "; the runner cannot pass it");
        return false;
    }
    const std::vector<int>& passing = lists[static_cast<std::size_t>(idTrap)];
    return std::find(passing.begin(), passing.end(), idHuman) != passing.end();
}

// Moves the runner to the point's height and depth but keeps its x, then enters the next state on
// arrival. From (2, 0, 10) towards (0, -3, 14) it ends at (2, -3, 14). Without a transform there
// is no tween to complete, so the state is entered at once.
void Runner::MoveIntoTrap(engine::Vector3 point, characterState next) {
    if (!transform_Character) {
        EnterState(next);
        return;
    }
    // Two moves must not drive the same transform, so the earlier one ends here.
    moveEnterTrap.Kill();
    const engine::Vector3 end{transform_Character->position().x, point.y, point.z};
    moveEnterTrap = engine::tween::MoveTo(*transform_Character, end, data().jumpTime).OnComplete([this, next] {
        EnterState(next);
    });
}

// The tilt lasts jumpTime, as the move does, so the runner lies flat about when it arrives and Die
// is entered.
void Runner::Fall(engine::Vector3 positionDie) {
    SetAnim(RunnerAnim::Run, false);
    MoveIntoTrap(positionDie, characterState::Die);
    if (transform_Character) engine::tween::Rotate(*transform_Character, {90, 0, 0}, data().jumpTime);
}

void Runner::ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie,
                                      engine::GameObject& trap) {
    // Reopens the pickup latch whatever the outcome, so that the next hero pickup can change the
    // form again.
    ChangeHero = false;
    const bool passes = FormPassesTrap();
    const TypeHuman form = static_cast<TypeHuman>(idHuman);
    const bool ice = typeTrap == TypeTrap::Water && runner_track::SegmentIsIce(MapControll);
    const bool broken =
        (typeTrap == TypeTrap::Wall || typeTrap == TypeTrap::Enermy) && runner_track::TrapIsBroken(trap, typeTrap);

    if (!passes) {
        isMove = false;
        switch (typeTrap) {
            case TypeTrap::Water:
                // Ice carries a wrong form too: the runner goes on running and OnTrapFailed is not
                // called.
                if (ice) {
                    TraceTrap(form, false, "ice");
                    EnterState(characterState::Run);
                    return;
                }
                TraceTrap(form, false, "fall");
                sound().PlayDown();
                Fall(positionDie);
                OnTrapFailed(typeTrap);
                return;
            case TypeTrap::Wall:
            case TypeTrap::Enermy:
                if (broken) {
                    TraceTrap(form, false, "broken");
                    return;
                }
                // A wall or enemy group still standing is as fatal as a high wall: the runner dies
                // where it is, without the move that Fall makes for water and the abyss.
                [[fallthrough]];
            case TypeTrap::HighWall:
                TraceTrap(form, false, "die");
                EnterState(characterState::Die);
                sound().PlayBodyImpact();
                OnTrapFailed(typeTrap);
                return;
            case TypeTrap::Abyss:
                TraceTrap(form, false, "fall");
                sound().PlayBodyImpact();
                Fall(positionDie);
                OnTrapFailed(typeTrap);
                return;
            case TypeTrap::None: TraceTrap(form, false, "none"); return;
        }
        return;
    }

    TraceTrap(form, true, "hero");
    // On ice even a form that could cross the water just runs, so WayPast is not consulted.
    if (ice) {
        EnterState(characterState::Run);
        return;
    }
    // Nothing is left to break, so the current state goes on and no strike is started.
    if (broken) return;
    // A listed form with no way past stands at the trap (validation refuses such a list).
    const std::optional<TrapWay> way = WayPast(typeTrap, form);
    if (!way) return;
    switch (way->entry) {
        case TrapEntry::AtOnce: EnterState(way->state); return;
        case TrapEntry::CarriedIn:
            // A swimmer dives in to the swim loop of its state: the drowning clip is for a wrong form only.
            MoveIntoTrap(positionMove, way->state);
            return;
        // The runner keeps its height and stops 3 units short of the point: a z of 40 gives 37.
        // The x given here has no effect, because MoveIntoTrap keeps the runner's own.
        case TrapEntry::RopeUp: {
            const float y = transform_Character ? transform_Character->position().y : positionMove.y;
            MoveIntoTrap({positionMove.x, y, positionMove.z - 3}, way->state);
            return;
        }
    }
}

void Runner::ChangeStateWhenExitTrap(engine::Vector3 positionMove) {
    // Water, high wall and abyss end in a landing move: Idle is entered first, and Run follows
    // when the move completes. Walls and enemies need no landing.
    switch (typeTrap) {
        case TypeTrap::Water:
        case TypeTrap::HighWall:
        case TypeTrap::Abyss:
            // The rope goes back to zero scale so that the next climb can grow it again. Its tween
            // is killed first, as it could otherwise overwrite that scale.
            if (typeTrap == TypeTrap::HighWall && typeHuman == TypeHuman::Bat_Man && day_thung) {
                Scale_Day_Thung.Kill();
                day_thung->transform().setLocalScale({0, 0, 0});
            }
            EnterState(characterState::Idle);
            MoveIntoTrap(positionMove, characterState::Run);
            break;
        case TypeTrap::Enermy: sound().PlayGun_Shot(false); break;
        case TypeTrap::Wall:
        case TypeTrap::None: break;
    }
    // Cleared only now because the switch above needs the kind. CanVacham undoes the false set by
    // a hero pickup.
    typeTrap = TypeTrap::None;
    CanVacham = true;
    // A borrowed form lasts for one trap; a runner already in its own form skips the change.
    if (typeHuman != type_owner) {
        TypeHumanChange = type_owner;
        EnterState(characterState::ChangeHero);
    }
}

// ---- Hazards --------------------------------------------------------------------------------------

void Runner::StartHazard(const char* kind, std::int32_t animKey, float stunTime) {
    // Sword and slow-down end before the stun begins, whichever hazard was met.
    StopSword();
    StopSpeedDown();
    if (Trace::Enabled()) Trace::Event("hazard", {{"runner", TraceName()}, {"kind", kind}});
    OnHazard(kind);
    // One stun at a time: a hazard met while stunned starts the stun again.
    StopCoroutine(TrapDelay);
    // The handle is kept so the next hazard can stop this stun; otherwise the older one would
    // enter Run in the middle of the newer.
    TrapDelay = StartCoroutine(DelayHazard(animKey, stunTime));
}

void Runner::BananaTrap() { StartHazard("Banana", RunnerAnim::Fall, data().TimeFallHazard); }
void Runner::PuddleTrap() { StartHazard("Puddle", RunnerAnim::Fall, data().TimeFallHazard); }
// The sound runs in a coroutine of its own, so its 1.5 s do not depend on TimeFallWind.
void Runner::WindTrap() {
    StartHazard("Wind", RunnerAnim::Fall1, data().TimeFallWind);
    StartCoroutine(DelaySuondWind());
}

// The animation key is raised for only 0.01 s, enough to start the clip, and then lowered. The
// runner is back in Run after 0.01 s plus stunTime.
engine::Routine Runner::DelayHazard(std::int32_t animKey, float stunTime) {
    sound().PlayBodyImpact();
    EnterState(characterState::Trap);
    SetAnim(animKey, true);
    co_await engine::WaitForSeconds(0.01f);
    SetAnim(animKey, false);
    co_await engine::WaitForSeconds(stunTime);
    EnterState(characterState::Run);
}

// The wind blows for 1.5 s, then the runner lands.
engine::Routine Runner::DelaySuondWind() {
    sound().PlaySuperman_Fly(true);
    co_await engine::WaitForSeconds(1.5f);
    sound().PlaySuperman_Fly(false);
    sound().PlayBodyImpact();
}

// ---- Rope -----------------------------------------------------------------------------------------

void Runner::BatmanAni() { rope_ = StartCoroutine(WaitBatMan(0.5f)); }

engine::Routine Runner::WaitBatMan(float wait) {
    SetFxBatMan(true);
    sound().PlayBatman_Rope_loop(true);
    co_await engine::WaitForSeconds(wait);
    SetFxBatMan(false);
    // Both paths set isClimb about 1 s after BatmanAni: 0.5 s of effect, then 0.5 s of either
    // plain waiting or rope growth. The early return keeps a null rope from reaching the tween.
    if (!day_thung) {
        engine::Log::Error(std::string(TraceName()) + " runner has no rope; the climb starts without it");
        co_await engine::WaitForSeconds(0.5f);
        isClimb = true;
        co_return;
    }
    Scale_Day_Thung = engine::tween::Scale(day_thung->transform(), 1.0f, 0.5f).OnComplete([this] { isClimb = true; });
}

// ---- Ice ------------------------------------------------------------------------------------------

void Runner::SetFxFrozenMan() { ice_ = StartCoroutine(WaitIceInstantiate(0.7f)); }

// The segment freezes at the start, so a runner reaching the water during the 0.7 s finds ice,
// while this runner's own isIce turns true only after the wait.
engine::Routine Runner::WaitIceInstantiate(float wait) {
    sound().PlayIce();
    SetAnim(RunnerAnim::Frozen, true);
    for (engine::ParticleSystem* fx : FxFrozenMan)
        if (fx) fx->Play();
    runner_track::FreezeSegment(MapControll);
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Frozen, false);
    for (engine::ParticleSystem* fx : FxFrozenMan)
        if (fx) fx->Stop();
    isIce = true;
}

// ---- Punches and the hammer -----------------------------------------------------------------------

void Runner::StartPunch() { StartStrike(RunnerAnim::Punch, 0.2f, 0.5f, false); }
// The hammer's effect shows from 0.3 s to 1.3 s, so it outlasts the strike, which returns to Run
// at 1 s. A punch shows its effect from 0.2 s to 0.7 s, within the strike.
void Runner::StartThor() { StartStrike(RunnerAnim::Attack, 0.3f, 1.0f, true); }

// The strike lasts 1 s (kept in PunchDelay); its effect shows from `first` for `second` seconds.
void Runner::StartStrike(std::int32_t animKey, float first, float second, bool hammer) {
    SetAnim(animKey, true);
    PunchDelay = StartCoroutine(WaitStrikeEnd(animKey, 1.0f));
    // This coroutine's handle is not kept, so stopping PunchDelay leaves the effect to run its own
    // course.
    StartCoroutine(DelayStrikeFx(first, second, hammer));
}

engine::Routine Runner::WaitStrikeEnd(std::int32_t animKey, float wait) {
    co_await engine::WaitForSeconds(wait);
    SetAnim(animKey, false);
    EnterState(characterState::Run);
}

// The hammer's lightning, or the fists of Hulk and Rock Man (by the form worn at each moment).
const FxList* Runner::StrikeFx(bool hammer) const {
    if (hammer) return &FxThor;
    if (typeHuman == TypeHuman::Hulk) return &FxHulk;
    if (typeHuman == TypeHuman::Rock_Man) return &FxRockMan;
    return nullptr;
}

engine::Routine Runner::DelayStrikeFx(float first, float second, bool hammer) {
    co_await engine::WaitForSeconds(first);
    if (hammer) sound().PlayThunder_Thor();
    // A form without a strike effect yields null here, and the strike then plays without
    // particles.
    if (const FxList* fx = StrikeFx(hammer)) SetFxList(*fx, true);
    co_await engine::WaitForSeconds(second);
    if (const FxList* fx = StrikeFx(hammer)) SetFxList(*fx, false);
}

}  // namespace vexaroo
