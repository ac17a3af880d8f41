// Traps: the zone records the kind, the entry marker decides pass or fail, the exit marker lands the
// runner and gives it its own form back. Hazards stun the runner for a fixed time.
#include <algorithm>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/character_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {
namespace {

// The event is built only while tracing is enabled, so an ordinary run pays for a single check.
void TraceTrap(TypeTrap kind, TypeHuman form, bool passed, const char* outcome) {
    if (Trace::Enabled())
        Trace::Event("trap", {{"runner", "player"},
                              {"kind", EnumName(kind)},
                              {"form", EnumName(form)},
                              {"passed", passed},
                              {"outcome", outcome}});
}

}  // namespace

// The tag's position in TagTrap is the trap kind: a tag found at position 2 gives idTrap 2 and the
// TypeTrap of value 2. A tag missing from the list leaves both fields as they were. This has to
// run before the entry marker is handled, because ChangeStateWhenEnterTrap reads the kind from
// these fields, not from its trap argument.
void CharacterControll::CompareTrapTag(std::string_view tag, engine::GameObject& /*zone*/) {
    const std::vector<std::string>& tags = data().TagTrap;
    const auto it = std::find(tags.begin(), tags.end(), tag);
    if (it == tags.end()) return;
    const int index = static_cast<int>(it - tags.begin());
    // A tag list longer than the known kinds would cast to a value that no switch below handles,
    // so the surplus tag is logged and the previous kind stays.
    if (index >= kTrapKinds) {
        engine::Log::Error("trap zone tag '" + std::string(tag) + "' names no trap kind");
        return;
    }
    idTrap = index;
    typeTrap = static_cast<TypeTrap>(index);
    // The gunfire switched on here is switched off by ChangeStateWhenExitTrap, which finds it
    // through typeTrap still being Enermy.
    if (typeTrap == TypeTrap::Enermy)
        Sound().PlayGun_Shot(true);
}

bool CharacterControll::FormPassesTrap() const {
    const std::vector<std::vector<int>>& lists = data().ListTrap;
    // The range is tested before the element is read, and an empty list counts the same as a
    // missing one.
    if (idTrap < 0 || static_cast<std::size_t>(idTrap) >= lists.size() ||
        lists[static_cast<std::size_t>(idTrap)].empty()) {
        engine::Log::Error("no hero forms listed for trap kind " + std::to_string(idTrap) +
                           "; the runner cannot pass it");
        return false;
    }
    // With ListTrap[1] holding {3, 5}, idHuman 5 passes trap kind 1 and idHuman 4 fails it.
    const std::vector<int>& passing = lists[static_cast<std::size_t>(idTrap)];
    return std::find(passing.begin(), passing.end(), idHuman) != passing.end();
}

// The next state is entered when the tween lands, not when it starts; with no transform to move,
// it is entered at once so the runner does not hang in its old state.
void CharacterControll::MoveIntoTrap(engine::Vector3 point, characterState next) {
    if (!transform_Character) {
        characterFSM->ChageState(next);
        return;
    }
    // An earlier carry must end first, or two tweens would pull the same transform to different
    // points.
    moveEnterTrap.Kill();
    // The runner keeps its lane: from x 1.5, a point of (0, -2, 40) becomes (1.5, -2, 40).
    const engine::Vector3 end{transform_Character->position().x, point.y, point.z};
    moveEnterTrap = engine::tween::MoveTo(*transform_Character, end, data().jumpTime).OnComplete([this, next] {
        characterFSM->ChageState(next);
    });
}

void CharacterControll::Fall(engine::Vector3 positionDie) {
    SetAnim(RunnerAnim::Run, false);
    MoveIntoTrap(positionDie, characterState::Die);
    // The tilt lasts as long as the move, so the runner lies flat about when Die begins.
    if (transform_Character) engine::tween::Rotate(*transform_Character, {90, 0, 0}, data().jumpTime);
}

void CharacterControll::ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie,
                                                 engine::GameObject& trap) {
    // Cleared on every entry, passed or failed, so the flag only tells of pickups taken after this
    // trap.
    ChangeHero = false;
    const bool passes = FormPassesTrap();
    const TypeHuman form = static_cast<TypeHuman>(idHuman);

    if (!passes) {
        // A failed entry releases the entry marker guard here, so that a later marker can be
        // handled.
        isMove = false;
        switch (typeTrap) {
            case TypeTrap::Water:
                // Frozen water carries any form, so even a failing one just runs on.
                if (runner_track::SegmentIsIce(MapControll)) {
                    TraceTrap(typeTrap, form, false, "ice");
                    characterFSM->ChageState(characterState::Run);
                    return;
                }
                TraceTrap(typeTrap, form, false, "fall");
                Sound().PlayDown();
                Fall(positionDie);
                return;
            case TypeTrap::Wall:
            case TypeTrap::Enermy:
                // A broken obstacle no longer stops anyone: the current state is kept. An unbroken
                // one shares the HighWall death below, which has no broken case.
                if (runner_track::TrapIsBroken(trap, typeTrap)) {
                    TraceTrap(typeTrap, form, false, "broken");
                    return;
                }
                [[fallthrough]];
            case TypeTrap::HighWall:
                TraceTrap(typeTrap, form, false, "die");
                // Death on the spot, unlike Fall, where Die waits until the runner has reached
                // positionDie.
                characterFSM->ChageState(characterState::Die);
                Sound().PlayBodyImpact();
                return;
            case TypeTrap::Abyss:
                TraceTrap(typeTrap, form, false, "fall");
                Sound().PlayBodyImpact();
                Fall(positionDie);
                return;
            case TypeTrap::None: TraceTrap(typeTrap, form, false, "none"); return;
        }
        return;
    }

    // Traced before the ice and broken checks, so a passing form reports "hero" in those cases
    // too.
    TraceTrap(typeTrap, form, true, "hero");
    if (typeTrap == TypeTrap::Water && runner_track::SegmentIsIce(MapControll)) {
        characterFSM->ChageState(characterState::Run);
        return;
    }
    if ((typeTrap == TypeTrap::Wall || typeTrap == TypeTrap::Enermy) && runner_track::TrapIsBroken(trap, typeTrap))
        return;
    // A listed form with no way past stands at the trap (validation refuses such a list).
    const std::optional<TrapWay> way = WayPast(typeTrap, form);
    if (!way) return;
    switch (way->entry) {
        case TrapEntry::AtOnce: characterFSM->ChageState(way->state); return;
        case TrapEntry::CarriedIn:
            if (typeTrap == TypeTrap::Water) Sound().PlayDown();
            MoveIntoTrap(positionMove, way->state);
            return;
        case TrapEntry::RopeUp: {
            const float y = transform_Character ? transform_Character->position().y : positionMove.y;
            // The runner stops 3 units short of the marker at its present height: for a marker at
            // y 6, z 50 and a runner at y 0, it goes to y 0, z 47. The x given here has no effect,
            // as MoveIntoTrap keeps the runner's own.
            MoveIntoTrap({positionMove.x, y, positionMove.z - 3}, way->state);
            return;
        }
    }
}

void CharacterControll::ChangeStateWhenExitTrap(engine::Vector3 positionMove) {
    switch (typeTrap) {
        case TypeTrap::Water:
        case TypeTrap::HighWall:
        case TypeTrap::Abyss:
            if (typeTrap == TypeTrap::HighWall && typeHuman == TypeHuman::Bat_Man && day_thung) {
                // The scale-up is stopped before the rope is shrunk to nothing, or it could grow
                // the rope again.
                Scale_Day_Thung.Kill();
                day_thung->transform().setLocalScale({0, 0, 0});
            }
            // Idle holds the runner during the carry out; Run follows on landing.
            characterFSM->ChageState(characterState::Idle);
            MoveIntoTrap(positionMove, characterState::Run);
            break;
        case TypeTrap::Enermy:
            Sound().PlayGun_Shot(false);
            break;
        case TypeTrap::Wall:
        case TypeTrap::None: break;
    }
    // Reset only after the switch, which needs the kind to choose the way out.
    typeTrap = TypeTrap::None;
    CanVacham = true;
    if (typeHuman != type_owner) {
        // The form must be set before the state is entered, since ChangeHero puts on
        // TypeHumanChange.
        TypeHumanChange = type_owner;
        characterFSM->ChageState(characterState::ChangeHero);
    }
}

// ---- Hazards --------------------------------------------------------------------------------------

void CharacterControll::StartHazard(const char* kind, std::int32_t animKey, float stunTime) {
    // Stopping the slow-down also sets speedup to 1, so a hazard ends a speed-up's boost as well.
    StopSword();
    StopSpeedDown();
    if (Trace::Enabled()) Trace::Event("hazard", {{"runner", "player"}, {"kind", kind}});
    StartCoroutine(DelayHazard(animKey, stunTime));
}

void CharacterControll::BananaTrap() { StartHazard("Banana", RunnerAnim::Fall, 3.5f); }
void CharacterControll::PuddleTrap() { StartHazard("Puddle", RunnerAnim::Fall, 3.5f); }
void CharacterControll::WindTrap() {
    StartHazard("Wind", RunnerAnim::Fall1, 4.0f);
    // The wind sound runs beside the stun on its own timer, 1.5 of the 4 seconds.
    StartCoroutine(DelaySuondWind());
}

engine::Routine CharacterControll::DelayHazard(std::int32_t animKey, float stunTime) {
    Sound().PlayBodyImpact();
    characterFSM->ChageState(characterState::Trap);
    // The boolean is only pulsed for 0.01 s to start the animation; the Trap state lasts through
    // the stun, about 3.51 s for a banana.
    SetAnim(animKey, true);
    co_await engine::WaitForSeconds(0.01f);
    SetAnim(animKey, false);
    co_await engine::WaitForSeconds(stunTime);
    characterFSM->ChageState(characterState::Run);
}

engine::Routine CharacterControll::DelaySuondWind() {
    Sound().PlaySuperman_Fly(true);
    co_await engine::WaitForSeconds(1.5f);
    Sound().PlaySuperman_Fly(false);
    Sound().PlayBodyImpact();
}

}  // namespace vexaroo
