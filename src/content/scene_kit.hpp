#pragma once
// Small pieces that the object builders (runner, bot, boss, finish wall) share.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/primitive_mesh.hpp"

namespace engine {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace engine

namespace vexaroo::scene_kit {

// A child object at a local position.
engine::GameObject& CreateChild(engine::Transform& parent, std::string name, const engine::Vector3& local);
engine::GameObject& CreateChild(engine::GameObject& parent, std::string name, const engine::Vector3& local);

// A mesh renderer drawing the primitive in a material of its own, named after the object.
void DrawPrimitive(engine::GameObject& o, engine::PrimitiveMesh mesh, const engine::Color& color);

// A controller with one bool per pose: each pose is a looping state entered while its bool is up, and
// left for "Idle" when it drops.
std::shared_ptr<engine::AnimatorController> PoseAnimatorController(std::string name,
                                                                   std::span<const std::string_view> poses,
                                                                   float poseLength);

}  // namespace vexaroo::scene_kit
