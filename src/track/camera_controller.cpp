#include "track/camera_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tweens.hpp"

namespace vexaroo {

namespace {
using engine::Vector3;
namespace math = engine::math;
namespace tween = engine::tween;

// Camera flights run on game time: a paused game holds the camera where it is, mid-flight included.
constexpr engine::Clock kFlightClock = engine::Clock::Scaled;

// The introduction starts this many standard offsets away, so the runner grows out of the track.
constexpr float kIntroDistance = 4.0f;
constexpr float kIntroSeconds = 1.0f;

constexpr float kRingTurnSeconds = 0.8f;
constexpr float kRingSettleSeconds = 0.5f;
constexpr float kRingMoveSeconds = 1.3f;  // as long as the runner's jump into the ring
const Vector3 kRingSideAngles{20, -90, 0};

constexpr float kBossFallSeconds = 0.5f;

constexpr float kReframeSeconds = 1.0f;  // the two-runner loss and a revival
}  // namespace

void CameraController::Awake() {
    if (!camera)
        if (engine::Camera* own = gameObject().GetComponent<engine::Camera>())
            camera = own->handleAs<engine::Camera>();
}

void CameraController::LateUpdate() {
    engine::Transform& self = transform();
    // Last frame's shake comes off first, unless something else has placed the camera since.
    if (self.position() == shakenAt_) self.setPosition(self.position() - shakeApplied_);
    shakeApplied_ = Vector3{0, 0, 0};
    FollowTarget();
    if (shakeLeft_ <= 0) return;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - world().time().deltaTime());
    // A fixed wobble of two frequencies per axis, fading out linearly: no randomness, so runs repeat.
    const float t = shakeSeconds_ - shakeLeft_;
    const float a = shakeAmplitude_ * (shakeSeconds_ > 0 ? shakeLeft_ / shakeSeconds_ : 0);
    shakeApplied_ = Vector3{std::sin(t * 71.0f) + 0.5f * std::sin(t * 113.0f), std::sin(t * 89.0f + 1.3f), 0} * a;
    self.setPosition(self.position() + shakeApplied_);
    shakenAt_ = self.position();
}

void CameraController::Shake(float amplitude, float seconds) {
    if (seconds <= 0 || amplitude <= 0) return;
    const float now = shakeSeconds_ > 0 ? shakeAmplitude_ * shakeLeft_ / shakeSeconds_ : 0;
    if (now > amplitude) return;
    shakeAmplitude_ = amplitude;
    shakeSeconds_ = shakeLeft_ = seconds;
}

void CameraController::SetLevel(engine::Transform* playerRunner, engine::Transform* positionWin, int numberPlayer) {
    level.player = playerRunner ? playerRunner->gameObject().handle() : nullptr;
    level.PositionWin = positionWin ? positionWin->gameObject().handle() : nullptr;
    level.numberPlayer = numberPlayer;
}

void CameraController::Init() {
    isFollow = true;
    smoothTime = kStandardSmoothTime;
    offset = kStandardOffset;
    Goc = math::Euler(kStandardAngles);
    // The spring's momentum belongs to whatever it chased last level.
    velocity = Vector3{0, 0, 0};
    watchingFall_ = false;
}

void CameraController::FollowTarget() {
    if (!isFollow) return;
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    engine::Transform& self = transform();
    const engine::GameObject* body = watchingFall_ ? fallBody_.Get() : nullptr;
    const Vector3 watched = (body ? body : followed)->transform().position();
    const Vector3 goal = watched + (watchingFall_ ? kFallOffset : offset);
    const float dt = world().time().deltaTime();
    Vector3 at = math::SmoothDamp(self.position(), goal, velocity, smoothTime, dt);
    // Only the race's own follow is held close: a flight under way (the lobby introduction) sets the
    // pace itself, and a paused game holds the camera.
    if (maxTrail > 0 && dt > 0 && !move_.IsActive() && at.z < goal.z - maxTrail) {
        at.z = goal.z - maxTrail;
        velocity.z = std::max(velocity.z, 0.0f);
    }
    if (watchingFall_ && dt > 0) {
        if (at.y < fallFloorY_) {
            at.y = fallFloorY_;
            velocity.y = std::max(velocity.y, 0.0f);
        }
        // Aim a little above the body's root, and never look up or straight down.
        const Vector3 look = watched + Vector3{0, body ? 0.0f : 1.0f, 0} - at;
        if (glm::length(look) > 1e-3f) {
            Vector3 dir = glm::normalize(look);
            dir.y = std::clamp(dir.y, -0.97f, -0.2f);
            const float k = 1.0f - std::exp(-6.0f * dt);  // about a sixth of a second to turn
            self.setRotation(math::Slerp(self.rotation(), math::LookRotation(glm::normalize(dir)), k));
        }
    }
    self.setPosition(at);
}

void CameraController::WatchFall(engine::Transform* body) {
    if (watchingFall_) return;
    watchingFall_ = true;
    fallBody_ = body ? body->gameObject().handle() : nullptr;
    fallFloorY_ = transform().position().y - kFallDip;
}

void CameraController::KillFlight() {
    move_.Kill();
    turn_.Kill();
    watchingFall_ = false;  // every framing stands the camera up again
}

// A tween now owns the camera; the spring's momentum from before would kick it off the point the tween
// leaves it at once following resumes.
void CameraController::StopFollowing() {
    KillFlight();
    isFollow = false;
    velocity = Vector3{0, 0, 0};
}

void CameraController::SetupCamera(std::function<void()> done) {
    KillFlight();
    Init();
    target = level.player;
    engine::GameObject* runner = level.player.Get();
    if (!runner) {
        if (done) done();
        return;
    }
    const Vector3 at = runner->transform().position();
    engine::Transform& self = transform();
    self.setPosition(at + offset * kIntroDistance);
    self.setRotation(math::Euler(kStandardAngles));
    // Following stays on: it aims at the very point the flight ends on.
    move_ = tween::MoveTo(self, at + offset, kIntroSeconds).SetUpdate(kFlightClock);
    if (done) move_.OnComplete(std::move(done));
    turn_ = tween::Rotate(self, math::ToEuler(Goc), kIntroSeconds).SetUpdate(kFlightClock);
}

void CameraController::SetCameraWhenBoxing() {
    // A two-runner race has no ring fight to watch: its finish is framed by the loss or the win.
    if (level.numberPlayer != 1) return;
    StopFollowing();
    offset = kRingOffset;

    engine::Transform& self = transform();
    const float roll = self.eulerAngles().z;
    turn_ = tween::Rotate(self, Vector3{0, -70, roll}, kRingTurnSeconds)
                .SetUpdate(kFlightClock)
                .OnComplete([this] {
                    turn_ = tween::Rotate(transform(), kRingSideAngles, kRingSettleSeconds).SetUpdate(kFlightClock);
                });
    if (engine::GameObject* win = level.PositionWin.Get())
        move_ = tween::MoveTo(self, win->transform().position() + offset, kRingMoveSeconds)
                    .SetUpdate(kFlightClock)
                    .OnComplete([this] { offset = kRingOffset; });
}

void CameraController::SetCamWhenBossLose(engine::Transform* boss) {
    if (!boss) return;
    KillFlight();
    Goc = math::Euler(kStandardAngles);
    offset = kBossFallOffset;
    Shake(0.5f, 0.35f);  // the blow lands

    engine::Transform& self = transform();
    engine::Handle<engine::GameObject> part = boss->gameObject().handle();
    // No damping from then on: the boss flies off fast and must stay in the middle of the picture.
    move_ = tween::MoveTo(self, boss->position() + offset, kBossFallSeconds)
                .SetUpdate(kFlightClock)
                .OnComplete([this, part] {
                    smoothTime = 0;
                    target = part;
                });
    turn_ = tween::Rotate(self, math::ToEuler(Goc), kBossFallSeconds).SetUpdate(kFlightClock);
}

void CameraController::SetCameraWhenLose2Player() {
    StopFollowing();
    if (engine::GameObject* win = level.PositionWin.Get())
        move_ = tween::MoveTo(transform(), win->transform().position() + offset, kReframeSeconds)
                    .SetUpdate(kFlightClock);
}

void CameraController::SetCameraWhenRevive(const engine::Vector3& posionRevive) {
    StopFollowing();
    move_ = tween::MoveTo(transform(), posionRevive + offset, kReframeSeconds)
                .SetUpdate(kFlightClock)
                .OnComplete([this] { isFollow = true; });
    // Tilted down at a fall the runner was revived from: back to the standard angle on the way.
    turn_ = tween::Rotate(transform(), math::ToEuler(Goc), kReframeSeconds).SetUpdate(kFlightClock);
}

}  // namespace vexaroo
