/*
 * Builds the tweens that animate a Transform. A public function either pairs a getter with a
 * setter for one property or forwards to one that does; a template helper then wraps the pair in a
 * property, jump, quaternion or punch tween and passes it to Launch along with the Transform. The
 * getter runs once, in the tween's Startup, and the setter runs on each Apply. The lambdas hold a
 * plain pointer, so they rely on the tween's binding to stop them once the Transform's object is
 * gone.
 */
#include "engine/tween/transform_tweens.hpp"

#include <memory>

#include "engine/core/object.hpp"
#include "engine/tween/launch.hpp"
#include "engine/tween/property_tween.hpp"

namespace engine::tween {
namespace {

// T follows from end: a float tweens one number, a Vector3 all three components. Get and Set are
// deduced because lambda types have no name to spell out.
template <class T, class Get, class Set>
TweenHandle LaunchProperty(Transform& t, float duration, const T& end, Get get, Set set) {
    return Launch(t, std::make_shared<PropertyTween<T, Get, Set>>(duration, end, std::move(get), std::move(set)));
}

TweenHandle MoveAxis(Transform& t, int axis, float value, float duration) {
    Transform* tr = &t;
    return LaunchProperty(
        t, duration, value, [tr, axis] { return tr->position()[axis]; },
        [tr, axis](float v) {
            // Read afresh on each draw so that only this axis changes. If other code raises y from
            // 2 to 2.4 during a move along x, 2.4 is written back, not the y from the start.
            Vector3 p = tr->position();
            p[axis] = v;
            tr->setPosition(p);
        });
}

TweenHandle LocalMoveAxis(Transform& t, int axis, float value, float duration) {
    Transform* tr = &t;
    return LaunchProperty(
        t, duration, value, [tr, axis] { return tr->localPosition()[axis]; },
        [tr, axis](float v) {
            Vector3 p = tr->localPosition();
            p[axis] = v;
            tr->setLocalPosition(p);
        });
}

template <class Get, class Set>
TweenHandle LaunchJump(Transform& t, const Vector3& end, float power, int jumps, float duration, Get get, Set set) {
    return Launch(t, std::make_shared<JumpTween<Get, Set>>(duration, end, power, jumps, std::move(get), std::move(set)));
}

template <class Get, class Set>
TweenHandle LaunchQuaternion(Transform& t, const Quaternion& end, float duration, Get get, Set set) {
    return Launch(t, std::make_shared<QuaternionTween<Get, Set>>(duration, end, std::move(get), std::move(set)));
}

template <class Get, class Set>
TweenHandle LaunchPunch(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity, Get get,
                        Set set) {
    return Launch(t, std::make_shared<PunchTween<Get, Set>>(duration, punch, vibrato, elasticity, std::move(get),
                                                            std::move(set)));
}

}  // namespace

// Writes all three components on each draw, so changes other code makes to the position meanwhile
// are overwritten.
TweenHandle MoveTo(Transform& t, const Vector3& worldEnd, float duration) {
    Transform* tr = &t;
    return LaunchProperty(
        t, duration, worldEnd, [tr] { return tr->position(); }, [tr](const Vector3& v) { tr->setPosition(v); });
}

TweenHandle LocalMove(Transform& t, const Vector3& localEnd, float duration) {
    Transform* tr = &t;
    return LaunchProperty(
        t, duration, localEnd, [tr] { return tr->localPosition(); },
        [tr](const Vector3& v) { tr->setLocalPosition(v); });
}

TweenHandle MoveX(Transform& t, float x, float duration) { return MoveAxis(t, 0, x, duration); }
TweenHandle MoveY(Transform& t, float y, float duration) { return MoveAxis(t, 1, y, duration); }
TweenHandle MoveZ(Transform& t, float z, float duration) { return MoveAxis(t, 2, z, duration); }
TweenHandle LocalMoveX(Transform& t, float x, float duration) { return LocalMoveAxis(t, 0, x, duration); }
TweenHandle LocalMoveY(Transform& t, float y, float duration) { return LocalMoveAxis(t, 1, y, duration); }
TweenHandle LocalMoveZ(Transform& t, float z, float duration) { return LocalMoveAxis(t, 2, z, duration); }

// Height follows un-eased time: with 3 jumps of power 2, halfway is 1.5 hops, the middle of the
// second, which adds 2 * 4 * 0.5 * 0.5 = 2 to y. At the end the hop term is 0. A numJumps below 1
// counts as 1.
TweenHandle Jump(Transform& t, const Vector3& worldEnd, float jumpPower, int numJumps, float duration) {
    Transform* tr = &t;
    return LaunchJump(
        t, worldEnd, jumpPower, numJumps, duration, [tr] { return tr->position(); },
        [tr](const Vector3& v) { tr->setPosition(v); });
}

TweenHandle LocalJump(Transform& t, const Vector3& localEnd, float jumpPower, int numJumps, float duration) {
    Transform* tr = &t;
    return LaunchJump(
        t, localEnd, jumpPower, numJumps, duration, [tr] { return tr->localPosition(); },
        [tr](const Vector3& v) { tr->setLocalPosition(v); });
}

TweenHandle Rotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    Transform* tr = &t;
    // Interpolates the angles as plain numbers from what eulerAngles() reports: a start read as
    // 350 with an end of 10 turns back through 340 degrees.
    if (mode == RotateMode::FastBeyond360)
        return LaunchProperty(
            t, duration, eulerDegrees, [tr] { return tr->eulerAngles(); },
            [tr](const Vector3& e) { tr->setEulerAngles(e); });
    // A quaternion keeps no whole turns: from 0, a y of 270 is reached by turning 90 the other
    // way, and 360 causes no visible turn.
    return RotateQuaternion(t, math::Euler(eulerDegrees), duration);
}

TweenHandle LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
    Transform* tr = &t;
    if (mode == RotateMode::FastBeyond360)
        return LaunchProperty(
            t, duration, eulerDegrees, [tr] { return tr->localEulerAngles(); },
            [tr](const Vector3& e) { tr->setLocalEulerAngles(e); });
    return LocalRotateQuaternion(t, math::Euler(eulerDegrees), duration);
}

// At eased 1 the tween writes end as given, without normalising it, so pass a unit quaternion.
TweenHandle RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* tr = &t;
    return LaunchQuaternion(
        t, end, duration, [tr] { return tr->rotation(); }, [tr](const Quaternion& q) { tr->setRotation(q); });
}

TweenHandle LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* tr = &t;
    return LaunchQuaternion(
        t, end, duration, [tr] { return tr->localRotation(); },
        [tr](const Quaternion& q) { tr->setLocalRotation(q); });
}

TweenHandle Scale(Transform& t, const Vector3& end, float duration) { return LocalScale(t, end, duration); }
TweenHandle Scale(Transform& t, float uniformEnd, float duration) {
    return LocalScale(t, Vector3{uniformEnd}, duration);
}

TweenHandle LocalScale(Transform& t, const Vector3& end, float duration) {
    Transform* tr = &t;
    return LaunchProperty(
        t, duration, end, [tr] { return tr->localScale(); }, [tr](const Vector3& s) { tr->setLocalScale(s); });
}

TweenHandle PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return LaunchPunch(
        t, punch, duration, vibrato, elasticity, [tr] { return tr->localScale(); },
        [tr](const Vector3& s) { tr->setLocalScale(s); });
}

// Each draw writes the captured start plus an offset, so local moves by other code during the
// punch are lost.
TweenHandle PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    return LaunchPunch(
        t, punch, duration, vibrato, elasticity, [tr] { return tr->localPosition(); },
        [tr](const Vector3& p) { tr->setLocalPosition(p); });
}

}  // namespace engine::tween
