/*
 * Answers which cameras are enabled and converts points between world, viewport and screen space.
 * OnEnable and OnDisable keep a process-wide list of raw pointers, which both main() overloads
 * search and allCameras() exposes. The point conversions all build on the viewport pair: screen
 * variants scale by the pixel size and rays start from an unprojected viewport point. Position and
 * rotation are read from the transform on each call, so nothing here is cached between frames.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {
// Enabled cameras of every world: Camera::main runs every frame and must not walk all components.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() = default;

// A world torn down skips OnDisable; the camera must not stay listed.
Camera::~Camera() { Unlist(); }

// Keeps the order of the remaining cameras and does nothing when this one is not listed, so
// OnDisable followed by the destructor is harmless.
void Camera::Unlist() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::OnEnable() {
    auto& r = Registry();
    // One entry per camera even if enabling runs twice. A camera that is disabled and enabled
    // again moves to the back, which can change the one main() picks.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

// This is the live list, not a snapshot: enabling or disabling a camera while iterating over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main(const World& world) {
    for (Camera* c : Registry())
        if (&c->world() == &world && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::main() {
    const World* w = World::Current();
    return w ? main(*w) : nullptr;
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, because aspect() and ScreenToViewportPoint divide by these.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

// ---- Projections ----------------------------------------------------------------------------------

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const float d = v.z;
    // Half the view height at depth d. With a field of view of 60 and d = 10 it is 10 * tan(30°),
    // about 5.77; a 1080 by 1920 target then gives halfW of about 3.25. Orthographic size does not
    // depend on depth.
    const float halfH = orthographic ? orthographicSize : d * std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    const float halfW = halfH * aspect();
    const Vector3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, d};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    const Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float d = local.z;
    // Behind a perspective camera d is negative, so halfH is too and x and y come out mirrored.
    // Such a point can still land within 0..1, so callers must check that z is positive.
    float halfH = orthographic ? orthographicSize : d * std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    if (std::fabs(halfH) < 1e-12f) halfH = 1e-12f;  // a point on the camera itself: any answer, no NaN
    const float halfW = halfH * aspect();
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, d};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(width_), v.y * static_cast<float>(height_), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(width_), s.y / static_cast<float>(height_), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return {onNear, transform().forward()};
    // The perspective direction runs from the camera through the near-plane point, so
    // nearClipPlane must not be 0 or the two points coincide.
    return {onNear, math::Normalized(onNear - transform().position())};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our forward is +z; OpenGL's view space looks down -z.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), Vector3{1, 1, -1});
    // The flip comes after the inverse, in camera space: a point 10 units ahead has z = 10 there
    // and -10 in view space.
    return flipZ * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
