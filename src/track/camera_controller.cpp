#include "track/camera_controller.hpp"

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
const Vector3 kBossFallOffset{0, 40, -70};

constexpr float kReframeSeconds = 1.0f;  // the two-runner loss and a revival
}  // namespace

void CameraController::Awake() {
    if (!camera)
        if (engine::Camera* own = gameObject().GetComponent<engine::Camera>())
            camera = own->handleAs<engine::Camera>();
}

void CameraController::LateUpdate() { FollowTarget(); }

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
}

void CameraController::FollowTarget() {
    if (!isFollow) return;
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    engine::Transform& self = transform();
    self.setPosition(math::SmoothDamp(self.position(), followed->transform().position() + offset, velocity,
                                      smoothTime, world().time().deltaTime()));
}

void CameraController::KillFlight() {
    move_.Kill();
    turn_.Kill();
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
    offset = Vector3{40, offset.y - 5, 2};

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
                    .OnComplete([this] { offset = Vector3{25, offset.y, 2}; });
}

void CameraController::SetCamWhenBossLose(engine::Transform* boss) {
    if (!boss) return;
    KillFlight();
    Goc = math::Euler(kStandardAngles);
    offset = kBossFallOffset;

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
}

}  // namespace vexaroo
