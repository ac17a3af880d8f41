#pragma once
// The player's runner: the shared runner (runner.hpp) driven by touch. Its own are the touch steering,
// the pet, the boxing duel at the finish of a one-runner level (character_duel.hpp), the lose screen
// after a death, and the level's win with its difficulty steps. Its state machine is CharacterFSM; its
// detector child, CharacterColliderDetect.
#include <memory>

#include "foundation/irandom.hpp"
#include "runners/runner.hpp"
#include "runners/runner_fsm.hpp"

namespace vexaroo {

class PetController;

class CharacterControll : public Runner, public Talvo::Random::IRandom<int> {
public:
    CharacterControll();
    ~CharacterControll() override;

    // ---- The player's own fields --------------------------------------------------------------------------
    std::unique_ptr<CharacterFSM> characterFSM;
    float HorizontalSpeed = 0;          // steering gain (DataGame::SpeedTouch)
    engine::Vector2 startPos{0, 0};     // touch steering: the first finger's movement when it touched
    engine::Vector2 MovePos{0, 0};      // its movement in the last frame it moved
    engine::Vector2 direction{0, 0};    // MovePos - startPos: what steers while the finger is down
    int idPunch = 0;                    // the last boxing punch drawn
    bool isBonusTime = false;           // the duel's finishing phase has begun (the boss reads it)
    engine::Handle<PetController> petController;  // the pet that follows the runner, if one is equipped

    // ---- Race ---------------------------------------------------------------------------------------------
    virtual void Init();
    void InitPet();
    void SetCharacterWhenRevice(engine::Vector3 position) override;
    void Win(float timeDelay) override;
    void MoveToBoxing() override;
    void ChangeBoxing() override;
    void SetWhenisHited();
    // The key pickup of the run-up: one key, and the level record marks it collected, so a retry of the
    // same level does not offer it again.
    void EatKey(engine::GameObject& key);

    characterState currentState() const;
    void EnterState(characterState state) override;
    characterState StateNow() const override { return currentState(); }
    const char* TraceName() const override { return "player"; }
    SoundManager& sound() const override;
    void OnSetMap(engine::Handle<::vexaroo::MapControll> segment) override { MapControll = segment; }
    const char* OtherRunnerTag() const override;
    LevelResult ResultWhenBeaten() const override { return LevelResult::Lose; }
    void StartBoxing() override;

protected:
    void Start() override;
    void Update() override;

    void OnDied() override;
    // On equal x the player goes right (and the bot left), so the two always part.
    bool BouncesLeft(float x, float otherX) const override { return x < otherX; }
    void OnBounce(bool starting) override { setCanmove(!starting); }
    bool WeaponShownWith(TypeHuman form) const override;
    TypeHuman OwnForm() override;
    void PayCoin() override;
    void OnBossHitLanded() override;
    void OnTrapFailed(TypeTrap kind) override;
    void OnHazard(std::string_view kind) override;

private:
    engine::Routine WaitDieBeforeLose();
    engine::Routine delayWin(float timeDelay);
    void SteerByTouch();
};

}  // namespace vexaroo
