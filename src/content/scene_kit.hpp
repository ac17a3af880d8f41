#pragma once
// Small pieces that the object builders (runner, bot, boss, finish wall) share.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/primitive_mesh.hpp"
#include "foundation/vocabulary.hpp"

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

// A child drawn as a primitive, placed, turned (Euler degrees) and sized under its parent: one part of
// a figure built from several.
engine::GameObject& CreatePart(engine::GameObject& parent, std::string name, engine::PrimitiveMesh mesh,
                               const engine::Vector3& at, const engine::Vector3& size, const engine::Color& color,
                               const engine::Vector3& turn = {0, 0, 0});

// What a hero form does on the track, which is what its pickup has to show at a glance.
enum class HeroPower : std::uint8_t { Run, Fly, Swim, Freeze, Climb, Rope, Punch, Hammer };
HeroPower PowerOfForm(TypeHuman form);
// The sprite id of the power's glyph, shared with the screens ("hero_fly").
std::string_view PowerIconId(HeroPower power);

// The look of a hero pickup under its object: a body in the form's colour, the parts that give the
// power its silhouette (wings, a fin, ice spikes, claws, a rope, big fists, a hammer) and, above it,
// a billboard that always faces the camera carrying the power's glyph. Returns the look's root.
// The power's parts alone, for a body standing on its parent's origin about 2 units tall (a runner's
// clothes wear them too, so a runner in a borrowed form shows it by its outline).
void AddPowerParts(engine::GameObject& parent, HeroPower power, const engine::Color& bodyColor);
engine::GameObject& BuildHeroPickupLook(engine::GameObject& pickup, TypeHuman form, const engine::Color& color);
inline constexpr std::string_view kPickupIconName = "Icon";

// A controller with one bool per pose: each pose is a looping state entered while its bool is up, and
// left for "Idle" when it drops.
std::shared_ptr<engine::AnimatorController> PoseAnimatorController(std::string name,
                                                                   std::span<const std::string_view> poses,
                                                                   float poseLength);

}  // namespace vexaroo::scene_kit
