#include "track/fragment_flight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace vexaroo {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kLongestStep = 0.05f;       // a long frame (a hitch, a resumed pause) is taken in steps this long
constexpr float kBounceSpeed = 1.5f;        // m/s down: faster than this a fragment bounces, slower it stays down
constexpr float kBounce = 0.3f;             // of the speed down that comes back up
constexpr float kBounceKeep = 0.7f;         // of the speed along the floor and of the spin a bounce keeps
constexpr float kFriction = 0.6f;           // sliding friction against the floor
constexpr float kSpinDamping = 8.0f;        // per second, on the floor
constexpr float kSettleDegreesPerSecond = 240.0f;  // how fast a fragment on the floor tips onto a face
constexpr float kRestAngle = 0.5f;          // degrees from lying flat that count as flat
constexpr float kSkin = 0.05f;              // a bottom this little under the floor was still on it

// The turn that takes unit vector a onto unit vector b (they are never opposite here).
Quaternion FromTo(const Vector3& a, const Vector3& b) {
    const float d = glm::dot(a, b);
    if (d > 0.99999f) return {1, 0, 0, 0};
    const Vector3 axis = glm::cross(a, b);
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

// The same rotation turned the least so that the face nearest the floor lies flat on it.
Quaternion LyingFlat(const Quaternion& rotation) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    int upmost = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(r[i].y) > std::abs(r[upmost].y)) upmost = i;
    const Vector3 axis = r[upmost] * (r[upmost].y < 0 ? -1.0f : 1.0f);
    return glm::normalize(FromTo(axis, engine::math::kUp) * rotation);
}

}  // namespace

void FragmentFlight::Launch(engine::Rigidbody& piece, const Vector3& velocity, const Vector3& spin) {
    engine::GameObject& o = piece.gameObject();
    const Vector3 scale = o.transform().lossyScale();
    Vector3 half = scale * 0.5f;
    if (auto* box = o.GetComponent<engine::BoxCollider>()) half = box->size.get() * scale * 0.5f;
    if (auto* capsule = o.GetComponent<engine::CapsuleCollider>()) {  // a knocked enemy: its box round the capsule
        half = Vector3{capsule->radius.get()};
        half[std::clamp(capsule->direction.get(), 0, 2)] = capsule->height.get() * 0.5f;
        half *= scale;
    }
    // Out of the physics world: the collider first, so it does not pass to a body further up.
    if (auto* collider = o.GetComponent<engine::Collider>()) collider->setEnabled(false);
    piece.setEnabled(false);
    Piece p;
    p.transform = &o.transform();
    p.position = p.transform->position();
    p.rotation = p.transform->rotation();
    if (const engine::Transform* parent = p.transform->parent()) {
        p.parentPosition = parent->position();
        p.parentRotationInverse = glm::inverse(parent->rotation());
        p.parentScale = parent->lossyScale();
    }
    p.velocity = velocity;
    p.spin = spin;
    p.half = glm::abs(half);
    pieces_.push_back(p);
    ++moving_;
    if (counted_) ++movingEverywhere_;
    setEnabled(true);
}

void FragmentFlight::OnEnable() {
    if (counted_) return;
    movingEverywhere_ += moving_;
    counted_ = true;
}

void FragmentFlight::OnDisable() {
    if (!counted_) return;
    movingEverywhere_ -= moving_;
    counted_ = false;
}

void FragmentFlight::OnDestroy() { OnDisable(); }

FragmentFlight::~FragmentFlight() { OnDisable(); }

void FragmentFlight::Settled() {
    --moving_;
    if (counted_) --movingEverywhere_;
}

float FragmentFlight::ReachDown(const Piece& piece, const Quaternion& rotation) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return std::abs(r[0].y) * piece.half.x + std::abs(r[1].y) * piece.half.y + std::abs(r[2].y) * piece.half.z;
}

void FragmentFlight::Update() {
    const Vector3 own = transform().position();
    float left = world().time().deltaTime();
    while (left > 0 && moving_ > 0) {
        const float dt = std::min(left, kLongestStep);
        left -= dt;
        for (Piece& piece : pieces_)
            if (piece.state == State::Flying) Advance(piece, own.y + floorHeight, own.x, dt);
    }
    if (moving_ == 0) setEnabled(false);
}

void FragmentFlight::Advance(Piece& piece, float floorY, float floorX, float dt) {
    const Vector3 from = piece.position;
    Quaternion rotation = piece.rotation;
    const float bottomBefore = from.y - ReachDown(piece, rotation);

    piece.velocity.y -= gravity * dt;
    Vector3 at = from + piece.velocity * dt;
    const float spin = glm::length(piece.spin);
    if (spin > 1e-4f) rotation = glm::normalize(glm::angleAxis(spin * dt, piece.spin / spin) * rotation);
    const bool overFloor = std::abs(at.x - floorX) <= floorHalfWidth;
    if (!overFloor) piece.onFloor = false;  // slid off the side: it falls

    if (overFloor && bottomBefore >= floorY - kSkin && at.y - ReachDown(piece, rotation) < floorY) {
        if (!piece.onFloor && piece.velocity.y < -kBounceSpeed) {
            piece.velocity.y *= -kBounce;
            piece.velocity.x *= kBounceKeep;
            piece.velocity.z *= kBounceKeep;
            piece.spin *= kBounceKeep;
        } else {
            piece.onFloor = true;
        }
    }
    if (piece.onFloor) {
        piece.velocity.y = 0;
        Vector3 along{piece.velocity.x, 0, piece.velocity.z};
        const float speed = glm::length(along);
        const float slowed = std::max(0.0f, speed - kFriction * gravity * dt);
        along = speed > 0 ? along * (slowed / speed) : along;
        piece.velocity.x = along.x;
        piece.velocity.z = along.z;
        piece.spin *= std::max(0.0f, 1.0f - kSpinDamping * dt);
        const Quaternion flat = LyingFlat(rotation);
        rotation = engine::math::RotateTowards(rotation, flat, kSettleDegreesPerSecond * dt);
        if (slowed <= 0 && engine::math::Angle(rotation, flat) < kRestAngle) {
            rotation = flat;
            piece.state = State::Resting;
            piece.velocity = Vector3{0.0f};
            piece.spin = Vector3{0.0f};
            Settled();
        }
        at.y = floorY + ReachDown(piece, rotation);
    }
    if (at.y < floorY - fallDepth) {
        piece.state = State::Gone;
        Settled();
        piece.transform->gameObject().SetActive(false);
        return;
    }
    piece.position = at;
    piece.rotation = rotation;
    // In the parent's space, as taken at the launch: no walk up the hierarchy for every fragment.
    const Vector3 local = piece.parentRotationInverse * (at - piece.parentPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    piece.transform->setLocalPosition({safeDiv(local.x, piece.parentScale.x), safeDiv(local.y, piece.parentScale.y),
                                       safeDiv(local.z, piece.parentScale.z)});
    piece.transform->setLocalRotation(piece.parentRotationInverse * rotation);
}

}  // namespace vexaroo
