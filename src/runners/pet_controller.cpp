#include "runners/pet_controller.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "foundation/character_animator_hashed_key.hpp"
#include "runners/character_controll.hpp"

namespace vexaroo {
namespace {

// Angle of a ground-plane direction, measured from +x towards +z, in [0, 360).
float GroundAngleDegrees(const engine::Vector3& direction) {
    float degrees = std::atan2(direction.z, direction.x) * engine::math::kRad2Deg;
    if (degrees < 0) degrees += 360.0f;
    if (degrees >= 360.0f) degrees -= 360.0f;
    return degrees;
}

}  // namespace

void PetController::Init(CharacterControll& player) {
    transPlayer = player.gameObject().handle();
    transform().setPosition(player.transform().position() + GetOffsetPositionTowardOwner());
    owner = player.handleAs<CharacterControll>();
    if (animator) animator->SetTrigger(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Action));
}

engine::Vector3 PetController::GetOffsetPositionTowardOwner() {
    if (offsetTimeCounter > 0) {
        offsetTimeCounter -= world().time().deltaTime();
        return offsetLastPosition;
    }
    offsetTimeCounter = offsetTimeDelay;
    engine::GameObject* player = transPlayer.Get();
    const engine::Vector3 backward =
        player ? -player->transform().forward() : -engine::math::kForward;
    // Anywhere within a right angle either side of straight behind.
    const float degrees = GroundAngleDegrees(backward) + static_cast<float>(engine::Random::Range(-90, 90));
    const float radians = degrees * engine::math::kDeg2Rad;
    const engine::Vector3 direction = engine::math::Normalized({std::cos(radians), 0.0f, std::sin(radians)});
    offsetLastPosition = direction * radiusBehindOwner;
    return offsetLastPosition;
}

void PetController::Update() {
    if (!owner) return;
    engine::GameObject* player = transPlayer.Get();
    if (!player) return;
    engine::Transform& self = transform();
    const float t = engine::math::Clamp01(speedPet * world().time().deltaTime());

    target = player->transform().position() + GetOffsetPositionTowardOwner();
    self.setPosition(engine::math::Lerp(self.position(), target, t));

    // The spot is read a second time on purpose: its budget runs down twice a frame, which is what
    // makes the pet pick a new spot about every second rather than every two.
    const engine::Vector3 goal = player->transform().position() + GetOffsetPositionTowardOwner();
    const engine::Vector3 toGoal = goal - self.position();
    SetRun(goal != self.position());
    if (toGoal != engine::Vector3{0, 0, 0})
        self.setRotation(engine::math::RotateTowards(self.rotation(), engine::math::LookRotation(toGoal),
                                                     kMaxTurnDegreesPerFrame));
    self.setPosition(engine::math::Lerp(self.position(), goal, t));
}

void PetController::SetRun(bool running) {
    if (animator) animator->SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), running);
}

}  // namespace vexaroo
