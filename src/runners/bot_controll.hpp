#pragma once
// The computer-controlled runner of two-runner levels: the shared runner (runner.hpp) driven by its own
// choices. At each trap segment's "SetMap" marker it picks one of the segment's pickup slots and slides
// sideways to it; a bot far enough ahead of the player is sent to a wrong pickup, so that the player can
// catch up. It revives itself after a death, is heard through no sound, and at the finish either wins
// or stands down at the second place. Its state machine is BotFSM; its detector child,
// BotColliderDetect.
#include <memory>
#include <optional>

#include "runners/runner_fsm.hpp"
#include "runners/runner.hpp"

namespace vexaroo {

class CharacterControll;

class BotControll : public Runner {
public:
    BotControll();
    ~BotControll() override;

    // ---- The bot's own fields -----------------------------------------------------------------------------
    std::unique_ptr<BotFSM> botFSM;
    std::optional<engine::Vector3> target;  // the pickup slot it slides to (its world position)
    bool hasTarget = false;     // it may slide to target: not while stunned, nor once it took a pickup
    bool GoHorizontal = false;  // a slide to target starts on the next running frame
    engine::TweenHandle Move_X;   // the current sideways slide
    engine::RoutineHandle Lose;   // the death-and-revival routine

    // ---- Race ---------------------------------------------------------------------------------------------
    void Init();
    // Sideways limits hold only for bounces; the bot's own slide aims at slots inside the track anyway.
    void move(const engine::Vector3& offset) override;
    // Forward, and the start of a slide to the target.
    void Run() override;
    void SetCharacterWhenRevice(engine::Vector3 position) override;
    void Win(float timeDelay) override;

    // ---- Target choice ------------------------------------------------------------------------------------
    // A segment's "SetMap" marker: the segment becomes the bot's, and a trap segment gives it a target.
    void SetMap(engine::Handle<::vexaroo::MapControll> segment);
    // Picks the target again in the current segment (after a revival).
    void SetTarget();
    // How far the bot is ahead of the player along the track (negative: behind; 0 without a player).
    float LeadOverPlayer() const;

    // Unlike the player, the bot may take a second pickup once it has left the first.
    void ExitHerotag(std::string_view tag, engine::GameObject& HeroLoot) override;

    // ---- Finish -------------------------------------------------------------------------------------------
    void MoveToBoxing() override;
    void ChangeBoxing() override;
    // The player reached the finish first: the bot stands down at the second place.
    void LoseWhen2vs2();

    void ChageState(BotState state);
    BotState currentState() const;
    void EnterState(characterState state) override { ChageState(static_cast<BotState>(state)); }
    characterState StateNow() const override { return static_cast<characterState>(currentState()); }
    const char* TraceName() const override { return "bot"; }
    SoundManager& sound() const override;
    void OnSetMap(engine::Handle<::vexaroo::MapControll> segment) override { SetMap(segment); }
    const char* OtherRunnerTag() const override;
    LevelResult ResultWhenBeaten() const override { return LevelResult::Win; }
    void HoldSlide(bool held) override;
    CharacterControll* player() const;

protected:
    void Start() override;

    void OnDied() override;
    // On equal x the bot goes left (and the player right).
    bool BouncesLeft(float x, float otherX) const override { return !(x > otherX); }
    void OnBounce(bool starting) override;
    void OnHeroPickupTouched() override;
    bool WeaponShownWith(TypeHuman form) const override { return form == TypeHuman::Spider_Man1; }
    TypeHuman OwnForm() override;

private:
    // How far in front of a pickup slot a runner already touches its pickup (the pickup's half depth and
    // the runner's reach, with room to spare).
    static constexpr float kPickupReach = 2.0f;
    // Room left between the end of a slide and the pickups, for a speed pad met on the way.
    static constexpr float kSlideMargin = 1.0f;
    // The quickest slide, so that the bot still visibly slides and does not jump across lanes (seconds).
    static constexpr float kShortestSlide = 0.1f;

    // Seconds at the present forward speed until the bot would touch its target's row of pickups, less
    // the margin (0 without a target; negative once it is there).
    float TimeToPickups() const;
    // How long a slide to the target takes.
    float SlideTime() const;
    // Its target is still one of its segment's free right slots (a runner that takes a pickup frees it
    // from that list).
    bool TargetStillThere() const;

    engine::Routine DieAndRevive();
    void Revive(engine::Vector3 position, bool whereItCanAct);
    engine::Vector3 RevivalPoint(engine::Vector3 point) const;
    engine::Routine delayWin(float timeDelay);
    void PickTarget();
    std::optional<engine::Vector3> RightSlotAwayFromPlayer(::vexaroo::MapControll& segment) const;

    bool aimsRight_ = false;                                 // its target is a right slot of its segment
    bool diedAtTrap_ = false;                                // its last death was at a trap
    engine::Handle<::vexaroo::MapControll> revivedIn_;       // the segment it was last revived in, until its marker
};

}  // namespace vexaroo
