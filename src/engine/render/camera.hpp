#pragma once
// A view into the world. The camera looks along its transform's forward (+z), up is its up (+y).
// Viewport coordinates run from (0, 0) bottom left to (1, 1) top right; their z is the depth in world
// units along the camera's forward. Screen coordinates are pixels, (0, 0) bottom left.
// Matrices follow OpenGL: view space looks down -z, clip depth runs -1..1.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/ray.hpp"

namespace engine {

enum class CameraClearFlags : std::uint8_t { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0;  // draw order: lower first
    int cullingMask = -1;

    // The pixel size of what the camera draws into; the desktop backend sets it from the window.
    void SetScreenSize(int width, int height);
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;  // z is ignored
    Ray ScreenPointToRay(const Vector3& screen) const;

    glm::mat4 viewMatrix() const;        // world to view space
    glm::mat4 projectionMatrix() const;  // view space to clip space

    // The first enabled camera tagged "MainCamera" in the world (enable order); null when none.
    static Camera* main(const World& world);
    static Camera* main();  // in World::Current()
    // Enabled cameras of every world, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();
    int width_ = 1080;
    int height_ = 1920;
};

}  // namespace engine
