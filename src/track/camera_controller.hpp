#pragma once
// The game camera. During a race it trails its target from behind and above on a critically damped
// spring; for the set pieces of a level it flies to fixed framings with tweens: the lobby introduction,
// the boxing ring, the falling boss, the two-runner loss and a revival.
//
// The camera lives in the master scene for the whole run, while everything it looks at lives in a level
// scene that comes and goes; so every level object is held through a handle and reads empty once its
// scene is unloaded.
//
// A new framing replaces the one still flying (its tweens are killed, their completions never run), so
// two framings never fight over the camera. Init() stops nothing: the game manager calls it right after
// the lobby has started its introduction, and the introduction must go on.
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace vexaroo {

class CameraController : public engine::Component {
public:
    // The standard framing: behind and above the runner, 26 degrees looking down.
    static constexpr float kStandardSmoothTime = 0.2f;
    static inline const engine::Vector3 kStandardOffset{0, 20, -30};
    static inline const engine::Vector3 kStandardAngles{26, 0, 0};
    // The duel is the level's climax: the ring is seen from the side close enough that the two
    // fighters fill the middle of the picture (between the health bars and the tap button), and the
    // knocked-out boss is followed from just behind and above, so it and the bricks it breaks stay big.
    static inline const engine::Vector3 kRingOffset{12, 5.8f, 0.75f};
    static inline const engine::Vector3 kBossFallOffset{0, 9, -16};

    // Designer-set; taken from this object when left empty.
    engine::Handle<engine::Camera> camera;

    engine::Vector3 velocity{0, 0, 0};  // the spring's state, kept between frames
    float smoothTime = kStandardSmoothTime;
    engine::Vector3 offset = kStandardOffset;
    bool isFollow = true;
    engine::Quaternion Goc = engine::math::Euler(kStandardAngles);
    engine::Handle<engine::GameObject> target;
    // However fast the runner goes (speeds grow with every win, pads and hero states add to them), the
    // follow never trails its goal by more than this along the track: the spring's lag grows with speed,
    // and past this the runner shrinks into the distance. Sideways and up and down the spring is free.
    float maxTrail = 5.0f;

    // A short shake of the picture (a failed trap, a knockout): amplitude in world units, dying away over
    // the given seconds of game time (a paused game holds it). A new shake replaces a weaker one.
    void Shake(float amplitude, float seconds);
    bool shaking() const { return shakeLeft_ > 0; }
    // The target has failed a trap and falls, sinks or lies where it failed: the follow stays at race
    // height (it dips at most kFallDip below where it was) and the camera tilts down to keep the target
    // in the picture until the next framing (a revival, the lobby) stands it up again.
    static constexpr float kFallDip = 3.0f;
    // While watching, the camera closes in over the spot, so a body gone over the edge of a pit is
    // seen from above, not hidden behind the track's near edge.
    static inline const engine::Vector3 kFallOffset{0, 14, -9};
    // body: the part that falls (a ragdoll's hip), watched instead of the target; null: the target.
    void WatchFall(engine::Transform* body = nullptr);
    bool watchingFall() const { return watchingFall_; }

    // What the framings need from the level being played. The runners and the boss have no camera-facing
    // interface of their own, so the camera knows them only by their objects.
    struct FramedLevel {
        engine::Handle<engine::GameObject> player;       // the player's runner
        engine::Handle<engine::GameObject> PositionWin;  // the finish point the ring framings aim at
        int numberPlayer = 1;
    };
    FramedLevel level;
    // Whoever takes a level over hands it here before the lobby shows: the player's runner, the race
    // controller's PositionWin and numberPlayer. Null transforms leave those framings with nothing to aim at.
    void SetLevel(engine::Transform* playerRunner, engine::Transform* positionWin, int numberPlayer);

    engine::Camera* Camera() const { return camera.Get(); }

    // Restores the standard values; the camera itself stays where it is.
    void Init();
    // The lobby introduction: from far above down to the player's runner, which becomes the target.
    // done runs when the camera has arrived (at once when there is no runner to frame).
    void SetupCamera(std::function<void()> done = {});
    // The ring, seen from the side; only in one-runner levels.
    void SetCameraWhenBoxing();
    // Flies over the boss's body part, then sticks to it without damping once following is on.
    void SetCamWhenBossLose(engine::Transform* boss);
    // The finish of a two-runner level the player has lost.
    void SetCameraWhenLose2Player();
    // Flies over the revival point, then follows again.
    void SetCameraWhenRevive(const engine::Vector3& posionRevive);
    // One step of the damped follow; the world calls it after all frame work.
    void FollowTarget();

    // The flights under way (inactive once landed, killed or replaced).
    const engine::TweenHandle& moveTween() const { return move_; }
    const engine::TweenHandle& turnTween() const { return turn_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void KillFlight();
    void StopFollowing();

    engine::TweenHandle move_;
    engine::TweenHandle turn_;
    bool watchingFall_ = false;
    float fallFloorY_ = 0;  // the lowest the camera goes while watching a fall
    engine::Handle<engine::GameObject> fallBody_;
    float shakeAmplitude_ = 0, shakeSeconds_ = 0, shakeLeft_ = 0;
    engine::Vector3 shakeApplied_{0, 0, 0};  // what the last frame's shake added to the position
    engine::Vector3 shakenAt_{0, 0, 0};      // where that left the camera
};

}  // namespace vexaroo
