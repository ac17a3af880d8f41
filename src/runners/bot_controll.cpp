#include "runners/bot_controll.hpp"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"
#include "game/data_game.hpp"
#include "game/game_controller.hpp"
#include "game/trace.hpp"
#include "runners/character_controll.hpp"
#include "runners/runner_animator_keys.hpp"
#include "runners/runner_track_link.hpp"
#include "runners/tags.hpp"
#include "runners/trap_rule.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {

BotControll::BotControll() : botFSM(std::make_unique<BotFSM>(*this)) {
    machine_ = botFSM.get();
    CanVacham = true;
    showsChangeFxOnSameForm_ = true;
    hidesFrozenFxAtInit_ = true;
    flightFreesEntryGuard_ = true;
}
BotControll::~BotControll() = default;

BotState BotControll::currentState() const { return botFSM->CurrentGameState(); }
void BotControll::ChageState(BotState state) { botFSM->ChageState(state); }
SoundManager& BotControll::sound() const { return SoundManager::Silent(); }
const char* BotControll::OtherRunnerTag() const { return Tags::Player; }

CharacterControll* BotControll::player() const {
    const GameController* level = controller();
    return level ? level->Player() : nullptr;
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void BotControll::Start() {
    Runner::Start();
    CanVacham = true;
}

void BotControll::Init() {
    // The bot's race controller is set by the level; a bot placed on its own finds the scene's.
    if (!gameController)
        if (GameController* level = world().FindObjectOfType<GameController>())
            gameController = level->handleAs<GameController>();
    if (GameController* level = controller())
        if (!dataGame) dataGame = level->dataGame;
    typeHuman = TypeHuman::Human;
    typeTrap = TypeTrap::None;
    ChageState(BotState::Idle);
    hasWeapon = false;
    PositionRevive = Position();
    PositionStartBeforeTrap = PositionRevive;
    Speed = data().BaseSpeed;
    InitFx();
    SetCharacterInLobby();
}

// The bot's own form is drawn at random from the forms offered on the track.
TypeHuman BotControll::OwnForm() {
    const int amount = std::clamp(data().HumanAmount, 1, kFormCount);
    return static_cast<TypeHuman>(engine::Random::Range(0, amount));
}

// ---- Motion ---------------------------------------------------------------------------------------

void BotControll::move(const engine::Vector3& offset) {
    if (transform_Character) transform_Character->setPosition(transform_Character->position() + offset);
}

void BotControll::Run() {
    const float dt = world().time().deltaTime();
    float step = dt * Speed * speedup;
    // A bump close before the pickups would carry the bot past them while it bounces: it shakes the
    // bump off while a shortest slide still gets it to its slot.
    if (batRa && target && hasTarget && TimeToPickups() <= kShortestSlide + dt &&
        Position().z < target->z - kPickupReach) {
        MoveWhenVacham.Kill();
        batRa = false;
        GoHorizontal = true;
    }
    if (aimsRight_ && hasTarget && target && !TargetStillThere() && Position().z < target->z - kPickupReach) {
        // The player took the pickup it slid to: another right one of the segment, if one is left.
        if (std::optional<engine::Vector3> other = MapControll ? MapControll->GetTarget() : std::nullopt) {
            target = other;
            GoHorizontal = true;
            if (Trace::Enabled())
                Trace::Event("bot_target", {{"runner", TraceName()}, {"aim", "right"}, {"x", target->x}, {"again", true}});
        }
    }
    if (GoHorizontal) {
        if (target && hasTarget && transform_Character) {
            Move_X.Kill();
            Move_X = engine::tween::MoveX(*transform_Character, target->x, SlideTime());
        }
        GoHorizontal = false;
        // The first frame of a slide is slowed: the bot visibly turns aside.
        step = speedup * dt * (Speed - data().TruSpeed);
    }
    move({0, 0, step});
}

bool BotControll::TargetStillThere() const {
    const ::vexaroo::MapControll* s = MapControll.Get();
    if (!s || !target) return false;
    for (const engine::Transform* slot : s->target) {
        if (!slot) continue;
        const engine::Vector3 at = slot->position();
        if (std::abs(at.x - target->x) < 1e-3f && std::abs(at.z - target->z) < 1e-3f) return true;
    }
    return false;
}

float BotControll::TimeToPickups() const {
    const float forward = Speed * speedup;
    if (!target || forward <= 0) return 0;
    return (target->z - kPickupReach - kSlideMargin - Position().z) / forward;
}

// TimeBotMoveHorizontal at most, and short enough to end before the row of pickups: the marker that
// starts the slide lies only about 12 units before them, which a fast bot covers in less than
// TimeBotMoveHorizontal, and a slide still under way there crosses the other lanes' pickups.
float BotControll::SlideTime() const {
    const float full = data().TimeBotMoveHorizontal;
    const float left = TimeToPickups();
    if (left <= 0) return full;  // already at the pickups: nothing to win by hurrying
    return std::clamp(left, std::min(kShortestSlide, full), full);
}

// A stun holds the slide, and the bot aims again when it is over.
void BotControll::HoldSlide(bool held) {
    if (held)
        Move_X.Pause();
    else
        Move_X.Play();
    hasTarget = !held;
}

// ---- Target choice --------------------------------------------------------------------------------

float BotControll::LeadOverPlayer() const {
    const CharacterControll* p = player();
    return p ? Position().z - p->Position().z : 0;
}

void BotControll::SetMap(engine::Handle<::vexaroo::MapControll> segment) {
    // Revived in this segment, the bot already stands in the lane of the target it picked then: meeting
    // the segment's marker again keeps that target (a new pick could start a slide it cannot finish).
    const bool keepsRevivalTarget = revivedIn_.Get() && revivedIn_.Get() == segment.Get() && target && hasTarget;
    revivedIn_.Reset();
    MapControll = segment;
    const ::vexaroo::MapControll* s = segment.Get();
    if (!s || !s->hasTrap || keepsRevivalTarget) return;
    PickTarget();
}

void BotControll::SetTarget() {
    if (MapControll) PickTarget();
}

void BotControll::PickTarget() {
    ::vexaroo::MapControll* s = MapControll.Get();
    if (!s) return;
    GoHorizontal = true;
    hasTarget = true;
    const float lead = LeadOverPlayer();
    bool wrong = false;
    if (lead > data().SpaceToBotNgu) {
        target = s->GetWrongTarget();
        wrong = target.has_value();
    }
    if (!wrong) target = RightSlotAwayFromPlayer(*s);
    aimsRight_ = !wrong && target.has_value();
    if (Trace::Enabled()) {
        // "none": the segment has no right slot left (the runners took them).
        nlohmann::json e{{"runner", TraceName()}, {"aim", !target ? "none" : wrong ? "wrong" : "right"}, {"lead", lead}};
        if (target) e["x"] = target->x;
        Trace::Event("bot_target", std::move(e));
    }
}

// A rival runs its own line: of the right slots it takes the one farthest from the player's lane, so the
// two do not race for one pickup (the second there would run through an empty slot into the trap).
std::optional<engine::Vector3> BotControll::RightSlotAwayFromPlayer(::vexaroo::MapControll& segment) const {
    const CharacterControll* p = player();
    if (!p) return segment.GetTarget();
    const float playerX = p->Position().x;
    std::optional<engine::Vector3> best;
    for (const engine::Transform* slot : segment.target) {
        if (!slot) continue;
        const engine::Vector3 at = slot->position();
        if (!best || std::abs(at.x - playerX) > std::abs(best->x - playerX)) best = at;
    }
    return best;
}

// ---- Pickups and bumps: both end the slide --------------------------------------------------------

// Any pickup ends the slide: the bot has reached a slot, right or wrong.
void BotControll::OnHeroPickupTouched() {
    hasTarget = false;
    Move_X.Kill();
    StopSpeedDown();
    StopSword();
}

void BotControll::ExitHerotag(std::string_view tag, engine::GameObject& /*HeroLoot*/) {
    const std::vector<std::string>& tags = data().TagHuman;
    if (ChangeHero && std::find(tags.begin(), tags.end(), tag) != tags.end()) ChangeHero = false;
}

// After the bounce the next running frame slides to the target again.
void BotControll::OnBounce(bool starting) {
    GoHorizontal = !starting;
    if (starting) Move_X.Kill();
}

// ---- Death and self-revival -----------------------------------------------------------------------

void BotControll::OnDied() {
    diedAtTrap_ = typeTrap != TypeTrap::None;
    StopCoroutine(Lose);
    Lose = StartCoroutine(DieAndRevive());
}

engine::Routine BotControll::DieAndRevive() {
    co_await engine::WaitForSeconds(1.5f);
    Revive(PositionRevive, true);
    co_await engine::WaitForSeconds(0.5f);
    ChageState(BotState::Run);
}

void BotControll::SetCharacterWhenRevice(engine::Vector3 position) { Revive(position, false); }

// Unlike the player's revival, it touches neither sounds nor camera nor the level result.
void BotControll::Revive(engine::Vector3 position, bool whereItCanAct) {
    if (MapControll) runner_track::ResetSegmentLoot(MapControll);
    StartRevival();
    batRa = false;
    MoveWhenVacham.Pause();
    CanVacham = true;
    hasWeapon = false;
    SetTarget();
    if (whereItCanAct) {
        position = RevivalPoint(position);
        revivedIn_ = MapControll;
    }
    PutTogetherAt(position);
}

// A slide to the target takes TimeBotMoveHorizontal, and a fast bot runs further than that from the
// checkpoint to the pickups (15 units: from about 40 units a second it met the pickups mid-slide, took a
// wrong one, died at the trap and was revived to do the same again until the level ended). So the
// revived bot stands in its target's lane. A revival point past the pickups with the trap still ahead (an
// armed player's kill there, then the trap in the bot's own form) would repeat that death for ever: the
// bot goes back to the segment's checkpoint instead.
engine::Vector3 BotControll::RevivalPoint(engine::Vector3 point) const {
    if (!target || !hasTarget) return point;
    if (diedAtTrap_ && point.z > target->z - kPickupReach) point = PositionStartBeforeTrap;
    point.x = target->x;
    return point;
}

// ---- Win: nothing ends the level from the bot's side ----------------------------------------------

void BotControll::Win(float timeDelay) { StartCoroutine(delayWin(timeDelay)); }

engine::Routine BotControll::delayWin(float timeDelay) {
    if (transform_Character) engine::tween::Rotate(*transform_Character, {0, 180, 0}, 0.1f);
    SetAnim(RunnerAnim::Win, true);
    co_await engine::WaitForSeconds(timeDelay);
}

}  // namespace vexaroo
