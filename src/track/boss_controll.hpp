#pragma once
// The boss of a one-runner level: it waits in the ring at the finish, boxes the player's runner once the
// runner has jumped in, punches on a rhythm counted in frames, takes the runner's punches off its heart
// bar, and when beaten is knocked into the finish wall as a ragdoll.
//
// Its ragdoll limbs, fists, looks and weapon are children of the boss and die with it, so they are plain
// pointers; the race controller lives elsewhere in the level and is held through a handle.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace vexaroo {

class GameController;
struct DataGame;

class BossControll : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    std::vector<engine::Rigidbody*> RigidbodiesRagdoll;  // the first one takes the finishing blow
    engine::Animator* animator = nullptr;
    std::vector<engine::GameObject*> hero;  // the alternative looks
    engine::Handle<GameController> gameController;
    DataGame* dataGame = nullptr;  // empty: the race controller's
    engine::Transform* Hips = nullptr;
    engine::GameObject* _weaponOctopus = nullptr;  // only look 0 carries it
    // The fists that hit the runner: they jab forward (the boss's local +z) when a punch is thrown, so
    // a punch lands through the runner's detector like any other contact.
    engine::Transform* leftFist = nullptr;
    engine::Transform* rightFist = nullptr;
    float fistReach = 0.75f;
    float jabSeconds = 0.09f;

    // ---- State --------------------------------------------------------------------------------------
    int idHero = 0;
    bool isHited = false;
    int idPunch = 0;
    bool isBoxingState = false;  // the exchange of punches is on (set by the runner)
    float TimeHit = 0;           // frames counted since the last punch
    float TimeEachHit = 80;      // frames between two punches
    bool _hit = false;           // a punch has just been thrown
    int numberPlayer = 1;
    engine::Vector3 ForceFinish{0, 0, 0};
    bool is_radom = false;  // the look of this level has been drawn
    bool isBoxing = false;  // the duel has begun in this level (a revival reads it)

    // Back to the start of a duel; the drawn look stays (a revival must not change the boss's face).
    void Init();
    // The player's hearts are gone.
    void Win();
    // The finishing blow: the ragdoll takes `force` and flies into the finish wall.
    void Die(engine::Vector3 force);
    void SetWhenisHited();

    bool fallen() const { return fallen_; }
    int punchesThrown() const { return punchesThrown_; }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ThrowPunch();
    void OnPunched(bool rightHand);
    void ApplyDamage();
    void Jab(engine::Transform* fist);
    void SetAnim(std::int32_t id, bool value);
    const DataGame& data() const;
    engine::Routine DelayPunch(std::int32_t animKey);
    engine::Routine HitReaction(std::int32_t animKey, float delay);

    std::vector<engine::Vector3> limbLocalPositions_;
    std::vector<engine::Quaternion> limbLocalRotations_;
    float leftFistRest_ = 0;
    float rightFistRest_ = 0;
    engine::TweenHandle leftJab_;
    engine::TweenHandle rightJab_;
    bool fallen_ = false;
    int punchesThrown_ = 0;
};

// Display level from which the boss shrugs off hits: no reaction and no pause in its punching.
inline constexpr int kBossUnflinchingAbove = 14;

}  // namespace vexaroo
