#pragma once
// Tweens of a Transform. Each starts at once (it runs from the next frame's tween step), reads its
// start value when it starts (after any delay) and dies with the transform's object. World-space
// versions write the world pose; Local* versions write the pose relative to the parent. Single-axis
// moves leave the other axes free for other code (a lane change on x while physics owns y).
//
// Every one follows scaled game time unless SetUpdate(Clock::Unscaled) is called on its handle.
#include "engine/core/math.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {

class Transform;

enum class RotateMode : std::uint8_t {
    Fast,           // to the target orientation, the shortest way round (never more than 180 degrees)
    FastBeyond360,  // the Euler angles themselves, literally: 0 -> 720 on y spins twice
};

namespace tween {

TweenHandle MoveTo(Transform& t, const Vector3& worldEnd, float duration);
TweenHandle LocalMove(Transform& t, const Vector3& localEnd, float duration);
TweenHandle MoveX(Transform& t, float x, float duration);
TweenHandle MoveY(Transform& t, float y, float duration);
TweenHandle MoveZ(Transform& t, float z, float duration);
TweenHandle LocalMoveX(Transform& t, float x, float duration);
TweenHandle LocalMoveY(Transform& t, float y, float duration);
TweenHandle LocalMoveZ(Transform& t, float z, float duration);

// numJumps hops of jumpPower height along y while travelling to the end; lands exactly on it.
// Linear travel by default (SetEase changes the travel, not the hops).
TweenHandle Jump(Transform& t, const Vector3& worldEnd, float jumpPower, int numJumps, float duration);
TweenHandle LocalJump(Transform& t, const Vector3& localEnd, float jumpPower, int numJumps, float duration);

// Euler angles in degrees. SetRelative adds them to the start (Fast: as a turn about the local axes).
TweenHandle Rotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform& t, const Quaternion& end, float duration);
TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration);

// Scale is always local (a world scale cannot be set through a rotated parent).
TweenHandle Scale(Transform& t, const Vector3& end, float duration);
TweenHandle Scale(Transform& t, float uniformEnd, float duration);
TweenHandle LocalScale(Transform& t, const Vector3& end, float duration);

// Oscillate around the start (local scale / local position) and return exactly to it.
TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenHandle PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

}  // namespace tween
}  // namespace engine
