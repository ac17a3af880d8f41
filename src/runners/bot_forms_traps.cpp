// The bot's hero forms, traps, hazards and the timed parts of its hero states: the player's rules,
// without sounds, with the bot's own form drawn at random and its slide held during a stun.
#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/media/particles.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/trace.hpp"
#include "runners/bot_controll.hpp"
#include "runners/bot_fsm.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/trap_rule.hpp"

namespace vexaroo {
namespace {

void TraceForm(TypeHuman form) {
    if (Trace::Enabled()) Trace::Event("form", {{"runner", "bot"}, {"form", EnumName(form)}});
}

void TraceTrap(TypeTrap kind, TypeHuman form, bool passed, const char* outcome) {
    if (Trace::Enabled())
        Trace::Event("trap", {{"runner", "bot"},
                              {"kind", EnumName(kind)},
                              {"form", EnumName(form)},
                              {"passed", passed},
                              {"outcome", outcome}});
}

// Gives the place of the first equal tag, or -1. The place is later cast to an enum value, so the
// order of the tag list must match the enum: a tag at place 3 of TagTrap selects trap kind 3, one
// at place 3 of TagHuman selects form 3.
int IndexOf(const std::vector<std::string>& tags, std::string_view tag) {
    const auto it = std::find(tags.begin(), tags.end(), tag);
    return it == tags.end() ? -1 : static_cast<int>(it - tags.begin());
}

}  // namespace

// ---- Forms ----------------------------------------------------------------------------------------

void BotControll::ShowCloths(TypeHuman form, bool on) {
    // A negative form becomes a huge number in this unsigned cast, so the single range test below
    // rejects both ends.
    const auto index = static_cast<std::size_t>(form);
    if (index >= dic_HumanType.size() || !dic_HumanType[index].Cloths) {
        engine::Log::Error("bot has no clothes for form " + std::to_string(static_cast<int>(form)));
        return;
    }
    dic_HumanType[index].Cloths->SetActive(on);
}

// Draws the bot's own form. The clothes of the old form must go first, because the draw overwrites
// typeHuman and with it the knowledge of what was worn.
void BotControll::SetCharacterInLobby() {
    ShowCloths(typeHuman, false);
    // Keeps the upper bound of the draw between 1 and kFormCount, so a HumanAmount of 0 still
    // leaves form 0 to draw and one that is too large cannot lead outside the enum.
    const int amount = std::clamp(data().HumanAmount, 1, kFormCount);
    const int own = engine::Random::Range(0, amount);
    type_owner = static_cast<TypeHuman>(own);
    typeHuman = type_owner;
    idHuman = own;
    ShowCloths(type_owner, true);
    if (_weaponKiller) _weaponKiller->SetActive(type_owner == TypeHuman::Spider_Man1);
    TraceForm(type_owner);
}

// ChangeHero works as a latch: the first hero pickup sets it, and a second one touched at the same
// time no longer changes the form. ExitHerotag and ChangeStateWhenEnterTrap open it again.
void BotControll::CompareHerosTag(std::string_view tag, engine::GameObject& HeroLoot) {
    const int index = IndexOf(data().TagHuman, tag);
    if (index < 0) return;
    // The tag list is data and may be longer than the enum, so the index is checked before it is
    // cast to a form.
    if (index >= kFormCount) {
        engine::Log::Error("hero pickup tag '" + std::string(tag) + "' names no hero form");
        return;
    }
    if (!ChangeHero) {
        ChangeHero = true;
        idHuman = index;
        // The comparison is with the own form, not the worn one. TypeHumanChange has to be set
        // before the state is entered, since it names the form to change to.
        if (idHuman != static_cast<int>(type_owner)) {
            TypeHumanChange = static_cast<TypeHuman>(idHuman);
            ChageState(BotState::ChangeHero);
        }
        // Stays off while the bot heads for the trap; ChangeStateWhenExitTrap turns it on again.
        CanVacham = false;
        PositionRevive = PositionStartBeforeTrap;
        SetActiveFalseLoot(HeroLoot);
    }
    // Any pickup ends the slide: the bot has reached a slot, right or wrong.
    hasTarget = false;
    Move_X.Kill();
    StopSpeedDown();
    StopSword();
}

// Unlike the player, the bot may take a second pickup once it has left the first.
void BotControll::ExitHerotag(std::string_view tag, engine::GameObject& /*HeroLoot*/) {
    // The tag test keeps the latch closed when the bot leaves some trigger that is no hero pickup.
    if (IndexOf(data().TagHuman, tag) >= 0 && ChangeHero) ChangeHero = false;
}

void BotControll::SetActiveFalseLoot(engine::GameObject& loot) {
    loot.SetActive(false);
    runner_track::RemoveTakenSlot(MapControll, loot);
}

// Grows the body from nothing to full size in half a second. The running tween is killed first, so
// a second change after 0.2 s starts again from zero instead of two tweens setting the same scale.
void BotControll::PopIn() {
    engine::Transform* body = transform_Body ? transform_Body : transform_Character;
    if (!body) return;
    popIn_.Kill();
    body->setLocalScale({0, 0, 0});
    popIn_ = engine::tween::Scale(*body, 1.0f, 0.5f);
}

// The bot's weapon goes with the form alone, and the change effect shows even for the same form.
void BotControll::SetHero(TypeHuman form) {
    // Read before typeHuman is overwritten below, or the clothes to hide would be lost.
    const TypeHuman old = typeHuman;
    idHuman = static_cast<int>(form);
    if (form != old) ShowCloths(old, false);
    ShowCloths(form, true);
    PopIn();
    typeHuman = form;
    if (FXChangeCharacter) {
        FXChangeCharacter->SetActive(true);
        StartCoroutine(PlayFXChangeCharacter());
    }
    if (_weaponKiller) _weaponKiller->SetActive(form == TypeHuman::Spider_Man1);
    TraceForm(form);
}

engine::Routine BotControll::PlayFXChangeCharacter() {
    co_await engine::WaitForSeconds(0.5f);
    if (FXChangeCharacter) FXChangeCharacter->SetActive(false);
}

// Puts out the hero effects whatever state lit them, so it can be called without knowing the
// current form. LoseWhen2vs2 relies on this when it takes the bot out of the race in mid-state.
void BotControll::InitFx() {
    for (const FxList* list : {&FxFrozenMan, &FxAquaMan, &FxBatMan, &FxHulk, &FxIronMan, &FxRockMan, &FxSpiderMan,
                               &FxSuperMan, &FxThor, &FxBlackPanther, &FxDoctorStrange, &FxHammerThor})
        CharacterControll::SetFxList(*list, false);
    if (FxSword) FxSword->Stop();
    if (Slow) {
        Slow->gameObject().SetActive(false);
        Slow->Stop();
    }
}

// ---- Traps ----------------------------------------------------------------------------------------

void BotControll::CompareTrapTag(std::string_view tag, engine::GameObject& /*zone*/) {
    // Only remembers the trap: idTrap picks the row in FormPassesTrap, typeTrap picks the branch
    // in ChangeStateWhenEnterTrap. It must therefore run before that method. A tag that is not in
    // the list leaves the remembered trap as it was.
    const int index = IndexOf(data().TagTrap, tag);
    if (index < 0) return;
    if (index >= kTrapKinds) {
        engine::Log::Error("trap zone tag '" + std::string(tag) + "' names no trap kind");
        return;
    }
    idTrap = index;
    typeTrap = static_cast<TypeTrap>(index);
}

// Row idTrap of ListTrap holds the ids of the forms that get past that trap. If row 2 is {1, 4},
// then at trap 2 a bot with idHuman 4 passes and one with 5 fails. A trap without a row is failed
// by every form.
bool BotControll::FormPassesTrap() const {
    const std::vector<std::vector<int>>& lists = data().ListTrap;
    if (idTrap < 0 || static_cast<std::size_t>(idTrap) >= lists.size()) return false;
    const std::vector<int>& passing = lists[static_cast<std::size_t>(idTrap)];
    return std::find(passing.begin(), passing.end(), idHuman) != passing.end();
}

// Carries the body to the point and enters the next state when the tween completes, not before.
// Without a body there is nothing to carry, so the state is entered at once and the bot cannot
// hang between states.
void BotControll::MoveIntoTrap(engine::Vector3 point, BotState next) {
    if (!transform_Character) {
        ChageState(next);
        return;
    }
    moveEnterTrap.Kill();
    // The body keeps its own x, so it goes straight ahead in its lane: from x 2 towards the point
    // (5, 1, 30) it ends at (2, 1, 30).
    const engine::Vector3 end{transform_Character->position().x, point.y, point.z};
    moveEnterTrap = engine::tween::MoveTo(*transform_Character, end, data().jumpTime).OnComplete([this, next] {
        ChageState(next);
    });
}

// The tilt to 90 degrees takes the same jumpTime as the move, so the body lies flat just as it
// arrives and Die begins.
void BotControll::Fall(engine::Vector3 positionDie) {
    SetAnim(RunnerAnim::Run, false);
    MoveIntoTrap(positionDie, BotState::Die);
    if (transform_Character) engine::tween::Rotate(*transform_Character, {90, 0, 0}, data().jumpTime);
}

// Decides the bot's fate at the trap that CompareTrapTag remembered. A form that fails falls,
// dies, or gets by because the trap is already frozen or broken; a form that passes goes on to the
// state WayPast gives for this trap and form.
void BotControll::ChangeStateWhenEnterTrap(engine::Vector3 positionMove, engine::Vector3 positionDie,
                                           engine::GameObject& trap) {
    ChangeHero = false;
    const bool passes = FormPassesTrap();
    // Taken from idHuman, which the pickup sets directly; typeHuman follows only when SetHero
    // runs.
    const TypeHuman form = static_cast<TypeHuman>(idHuman);

    if (!passes) {
        isMove = false;
        switch (typeTrap) {
            case TypeTrap::Water:
                // Frozen water carries a form that could not swim or fly over it, so the bot
                // simply runs on.
                if (runner_track::SegmentIsIce(MapControll)) {
                    TraceTrap(typeTrap, form, false, "ice");
                    ChageState(BotState::Run);
                    return;
                }
                TraceTrap(typeTrap, form, false, "fall");
                Fall(positionDie);
                return;
            case TypeTrap::Wall:
            case TypeTrap::Enermy:
                // Nothing is left to stop the bot, so it keeps the state it is in.
                if (runner_track::TrapIsBroken(trap, typeTrap)) {
                    TraceTrap(typeTrap, form, false, "broken");
                    return;
                }
                // A wall or enemy that still stands kills on the spot, as a high wall does.
                [[fallthrough]];
            case TypeTrap::HighWall:
                TraceTrap(typeTrap, form, false, "die");
                ChageState(BotState::Die);
                return;
            case TypeTrap::Abyss:
                TraceTrap(typeTrap, form, false, "fall");
                Fall(positionDie);
                return;
            case TypeTrap::None: TraceTrap(typeTrap, form, false, "none"); return;
        }
        // Reached only by a kind that has no case above.
        return;
    }

    // Traced before the ice and the broken trap are looked at, so a passing form is recorded as
    // "hero" even where its power turns out not to be needed.
    TraceTrap(typeTrap, form, true, "hero");
    if (typeTrap == TypeTrap::Water && runner_track::SegmentIsIce(MapControll)) {
        ChageState(BotState::Run);
        return;
    }
    if ((typeTrap == TypeTrap::Wall || typeTrap == TypeTrap::Enermy) && runner_track::TrapIsBroken(trap, typeTrap))
        return;
    const std::optional<TrapWay> way = WayPast(typeTrap, form);
    // No way listed for this pair: the bot stays in its current state.
    if (!way) return;
    // The table's state is cast straight to BotState, so the two must number their states alike.
    const auto state = static_cast<BotState>(way->state);
    switch (way->entry) {
        case TrapEntry::AtOnce: ChageState(state); return;
        case TrapEntry::CarriedIn: MoveIntoTrap(positionMove, state); return;
        case TrapEntry::RopeUp: {
            const float y = transform_Character ? transform_Character->position().y : positionMove.y;
            // The rope is thrown from a little way off: the bot keeps its height and stops 3 units
            // short of the point, at z 37 for a point at z 40.
            MoveIntoTrap({positionMove.x, y, positionMove.z - 3}, state);
            return;
        }
    }
}

// Takes the bot out of the trap and back to its own form. It depends on typeTrap still being set:
// after water, a high wall or an abyss the body is carried to the exit point, while walls and
// enemies need no such move.
void BotControll::ChangeStateWhenExitTrap(engine::Vector3 positionMove) {
    switch (typeTrap) {
        case TypeTrap::Water:
        case TypeTrap::HighWall:
        case TypeTrap::Abyss:
            if (typeTrap == TypeTrap::HighWall && typeHuman == TypeHuman::Bat_Man && day_thung) {
                // The growth tween must be killed before the rope is shrunk, or it would go on and
                // scale the rope up again.
                Scale_Day_Thung.Kill();
                day_thung->transform().setLocalScale({0, 0, 0});
            }
            ChageState(BotState::Idle);
            MoveIntoTrap(positionMove, BotState::Run);
            break;
        case TypeTrap::Enermy:
        case TypeTrap::Wall:
        case TypeTrap::None: break;
    }
    // Cleared last, once the switch and the rope test have read it.
    typeTrap = TypeTrap::None;
    CanVacham = true;
    // A picked-up form is lent for one trap; the bot then changes back.
    if (typeHuman != type_owner) {
        TypeHumanChange = type_owner;
        ChageState(BotState::ChangeHero);
    }
}

// ---- Hazards: the stun also holds the slide ---------------------------------------------------------

void BotControll::StartHazard(const char* kind, std::int32_t animKey, float stunTime) {
    // Stopping the running stun makes a new hazard restart it. A wind hit 2 s after a banana ends
    // the stun at about 6 s; left alone, the banana's routine would send the bot running at 3.5 s.
    StopSword();
    StopSpeedDown();
    if (Trace::Enabled()) Trace::Event("hazard", {{"runner", "bot"}, {"kind", kind}});
    StopCoroutine(TrapDelay);
    TrapDelay = StartCoroutine(DelayHazard(animKey, stunTime));
}

void BotControll::BananaTrap() { StartHazard("Banana", RunnerAnim::Fall, 3.5f); }
void BotControll::PuddleTrap() { StartHazard("Puddle", RunnerAnim::Fall, 3.5f); }
void BotControll::WindTrap() { StartHazard("Wind", RunnerAnim::Fall1, 4.0f); }

engine::Routine BotControll::DelayHazard(std::int32_t animKey, float stunTime) {
    ChageState(BotState::Trap);
    // Paused, not killed, because the same slide is resumed after the stun.
    Move_X.Pause();
    hasTarget = false;
    SetAnim(animKey, true);
    // The boolean is up for just 0.01 s, enough to trigger the fall without asking for it again
    // during the stun.
    co_await engine::WaitForSeconds(0.01f);
    SetAnim(animKey, false);
    co_await engine::WaitForSeconds(stunTime);
    Move_X.Play();
    hasTarget = true;
    ChageState(BotState::Run);
}

// ---- Rope, ice, punches, hammer ---------------------------------------------------------------------

void BotControll::BatmanAni() { StartCoroutine(WaitBatMan(0.5f)); }

// The climb may begin when isClimb goes up, one second after the start on both paths: 0.5 s of
// effect, then 0.5 s for the rope to grow, or a plain wait of that length when there is no rope.
engine::Routine BotControll::WaitBatMan(float wait) {
    SetFxBatMan(true);
    co_await engine::WaitForSeconds(wait);
    SetFxBatMan(false);
    if (!day_thung) {
        co_await engine::WaitForSeconds(0.5f);
        isClimb = true;
        co_return;
    }
    Scale_Day_Thung = engine::tween::Scale(day_thung->transform(), 1.0f, 0.5f).OnComplete([this] { isClimb = true; });
}

void BotControll::SetFxFrozenMan() { StartCoroutine(WaitIceInstantiate(0.7f)); }

// The segment is frozen before the wait and isIce is raised after it, so the pose and the effects
// get their 0.7 s before the flag goes up.
engine::Routine BotControll::WaitIceInstantiate(float wait) {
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

// Two timers run side by side: the effect shows from 0.2 s to 0.7 s, and at 1.0 s the punch ends
// in Run. PunchDelay keeps the second one, so LoseWhen2vs2 can stop it before it sends a beaten
// bot running.
void BotControll::StartPunch() {
    SetAnim(RunnerAnim::Punch, true);
    PunchDelay = StartCoroutine(WaitBrakeWall(1.0f));
    StartCoroutine(DelayPunch(0.2f, 0.5f));
}

engine::Routine BotControll::WaitBrakeWall(float wait) {
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Punch, false);
    ChageState(BotState::Run);
}

engine::Routine BotControll::DelayPunch(float first, float second) {
    co_await engine::WaitForSeconds(first);
    if (typeHuman == TypeHuman::Hulk) SetFxHulk(true);
    if (typeHuman == TypeHuman::Rock_Man) SetFxRockMan(true);
    co_await engine::WaitForSeconds(second);
    if (typeHuman == TypeHuman::Hulk) SetFxHulk(false);
    if (typeHuman == TypeHuman::Rock_Man) SetFxRockMan(false);
}

// Shares the PunchDelay handle with StartPunch. The swing ends at 1.0 s, while the effect lasts
// from 0.3 s to 1.3 s and so fades after the bot is running again.
void BotControll::StartThor() {
    SetAnim(RunnerAnim::Attack, true);
    PunchDelay = StartCoroutine(WaitThor(1.0f));
    StartCoroutine(DelayFxThor(0.3f, 1.0f));
}

engine::Routine BotControll::WaitThor(float wait) {
    co_await engine::WaitForSeconds(wait);
    SetAnim(RunnerAnim::Attack, false);
    ChageState(BotState::Run);
}

engine::Routine BotControll::DelayFxThor(float first, float second) {
    co_await engine::WaitForSeconds(first);
    SetFxThor(true);
    co_await engine::WaitForSeconds(second);
    SetFxThor(false);
}

}  // namespace vexaroo
