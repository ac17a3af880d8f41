/*
 * Turns primitive meshes into the named, coloured child objects that runners, pickups and other
 * figures are assembled from. CreateChild makes and places an object, DrawPrimitive gives it a
 * renderer with a material, and CreatePart joins the two and adds turn and size. On top of these,
 * a hero form is mapped to a power and the power to a set of parts and an icon id, so a pickup and
 * a runner's clothes that ask for the same form get the same outline. PoseAnimatorController
 * stands apart from the drawing and builds an animator graph from a list of pose names. The
 * functions keep no state between calls.
 */
#include "content/scene_kit.hpp"

#include <cmath>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vexaroo::scene_kit {
namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Vector3;

// Forwards to CreatePart and drops the returned reference, since the parts placed here need no
// further set-up.
engine::GameObject& Part(engine::GameObject& root, std::string name, PrimitiveMesh mesh, const Vector3& at,
                         const Vector3& size, const Color& color, const Vector3& turn = {0, 0, 0}) {
    return CreatePart(root, std::move(name), mesh, at, size, color, turn);
}

// Scales red, green and blue and leaves alpha alone, so a translucent colour stays as translucent
// as it was. A factor below 1 darkens: {1, 0.8, 0.5, 1} at 0.6 gives {0.6, 0.48, 0.3, 1}. Nothing
// is clamped.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The runner seen from behind and above, as the camera sees it: what sticks out sideways or upwards
// is what reads, so every power's parts do.
void PowerParts(engine::GameObject& root, HeroPower power, const Color& body) {
    // Positions are in the root's own space with the feet at y = 0, so the root has to stand on
    // the ground and be unscaled for the parts to fit the body.
    switch (power) {
        case HeroPower::Fly: {  // two wide wings swept up from the shoulders, flat towards the camera
            const Color feather{0.96f, 0.96f, 1.0f, 1};
            // The loop runs for -1 and 1 only. Multiplying both x and the turn about z by s
            // mirrors the part, so the left wing rises outwards as the right one does.
            for (int side = -1; side <= 1; side += 2) {
                const auto s = static_cast<float>(side);
                Part(root, "Wing", PrimitiveMesh::Box, {s * 0.85f, 1.6f, -0.3f}, {1.1f, 0.5f, 0.08f}, feather,
                     {0, 0, s * 25.0f});
                // Overlaps the end of the wing, so the two read as one bent shape: the wing's
                // outer end lies near x 1.35, y 1.83, and the tip, turned 45 degrees, begins near
                // x 1.26, y 1.86.
                Part(root, "Wing Tip", PrimitiveMesh::Box, {s * 1.45f, 2.05f, -0.3f}, {0.55f, 0.35f, 0.08f}, feather,
                     {0, 0, s * 45.0f});
            }
            break;
        }
        case HeroPower::Swim: {  // a fish tail spread behind the legs, a fin on the head, water at the feet
            const Color scales{0.1f, 0.5f, 0.8f, 1};
            // Mirrored in the same way as the wings: each half of the tail is turned 35 degrees so
            // that its outer end is the higher one.
            for (int side = -1; side <= 1; side += 2) {
                const auto s = static_cast<float>(side);
                Part(root, "Tail Fin", PrimitiveMesh::Box, {s * 0.42f, 0.45f, -0.5f}, {0.8f, 0.32f, 0.08f}, scales,
                     {0, 0, s * 35.0f});
            }
            Part(root, "Fin", PrimitiveMesh::Box, {0, 2.45f, -0.1f}, {0.2f, 0.75f, 0.55f}, scales, {-25, 0, 0});
            // A flat disc just above the ground, wider than the body so that it shows around the
            // feet. Its alpha of 0.8 is part of the colour handed to the material.
            Part(root, "Splash", PrimitiveMesh::Cylinder, {0, 0.03f, 0}, {1.7f, 0.03f, 1.7f},
                 {0.2f, 0.6f, 0.95f, 0.8f});
            break;
        }
        case HeroPower::Freeze: {  // a crown of ice spikes
            const Color ice{0.75f, 0.95f, 1.0f, 0.9f};
            for (int k = 0; k < 5; ++k) {
                // Fans the five spikes from -60 to 60 degrees in steps of 30, measured from
                // straight up.
                const float a = -60.0f + 30.0f * static_cast<float>(k);
                const float rad = a * 3.14159265f / 180.0f;
                // Sine gives x and cosine gives y because the angle starts at the vertical. The
                // middle spike (0 degrees) stands at x 0, y 2.25, and the last (60 degrees) at
                // about x 0.65, y 1.98. The turn is -a because a positive turn about z leans a box
                // to the left, while a positive a lies to the right.
                Part(root, "Ice Spike", PrimitiveMesh::Box, {std::sin(rad) * 0.75f, 1.7f + std::cos(rad) * 0.55f, 0},
                     {0.16f, 0.9f, 0.16f}, ice, {0, 0, -a});
            }
            Part(root, "Ice Floor", PrimitiveMesh::Box, {0, 0.04f, 0}, {1.6f, 0.08f, 1.6f}, ice, {0, 45, 0});
            break;
        }
        case HeroPower::Climb: {  // both arms up, each ending in a hook
            const Color steel{0.22f, 0.22f, 0.28f, 1};
            for (int side = -1; side <= 1; side += 2) {
                const auto s = static_cast<float>(side);
                Part(root, "Arm", PrimitiveMesh::Capsule, {s * 0.55f, 2.05f, 0}, {0.22f, 0.45f, 0.22f}, body,
                     {0, 0, s * -15.0f});
                // Turned the opposite way to the arm: the arm leans outwards and the claw leans
                // back in, so that its top end meets the hook, which is centred at 0.55 instead of
                // 0.72.
                Part(root, "Claw", PrimitiveMesh::Box, {s * 0.72f, 2.6f, 0}, {0.08f, 0.45f, 0.08f}, steel,
                     {0, 0, s * 20.0f});
                Part(root, "Hook", PrimitiveMesh::Box, {s * 0.55f, 2.85f, 0}, {0.38f, 0.08f, 0.08f}, steel);
            }
            break;
        }
        case HeroPower::Rope: {  // a rope rising from a raised hand, coiled on the shoulder
            const Color rope{0.6f, 0.42f, 0.2f, 1};
            Part(root, "Arm", PrimitiveMesh::Capsule, {0.5f, 2.0f, 0}, {0.22f, 0.45f, 0.22f}, body, {0, 0, -15});
            Part(root, "Rope", PrimitiveMesh::Cylinder, {0.62f, 3.0f, 0}, {0.07f, 0.9f, 0.07f}, rope);
            Part(root, "Coil", PrimitiveMesh::Cylinder, {-0.15f, 1.55f, 0}, {1.0f, 0.06f, 1.0f}, rope, {0, 0, 25});
            // Darker than the suit so that the cape stands out against the body it hangs behind.
            Part(root, "Cape", PrimitiveMesh::Box, {0, 1.0f, -0.42f}, {1.0f, 1.3f, 0.06f}, Shade(body, 0.6f),
                 {8, 0, 0});
            break;
        }
        case HeroPower::Punch: {  // huge fists and a wide chest
            // The fists take a darker shade of the suit, while the shoulders keep the suit's own
            // colour and merge with the chest.
            const Color glove = Shade(body, 0.75f);
            for (int side = -1; side <= 1; side += 2) {
                const auto s = static_cast<float>(side);
                Part(root, "Fist", PrimitiveMesh::Sphere, {s * 0.85f, 1.05f, 0.1f}, {0.75f, 0.75f, 0.75f}, glove);
                Part(root, "Shoulder", PrimitiveMesh::Sphere, {s * 0.5f, 1.6f, 0}, {0.55f, 0.5f, 0.55f}, body);
            }
            break;
        }
        case HeroPower::Hammer: {  // a big hammer held up beside the body
            Part(root, "Handle", PrimitiveMesh::Cylinder, {0.75f, 1.75f, 0}, {0.12f, 0.65f, 0.12f},
                 {0.45f, 0.3f, 0.15f, 1});
            Part(root, "Hammer Head", PrimitiveMesh::Box, {0.75f, 2.55f, 0}, {0.85f, 0.5f, 0.5f},
                 {0.62f, 0.64f, 0.7f, 1});
            break;
        }
        // Running has no outline of its own, so the figure stays a plain body.
        case HeroPower::Run: break;
    }
}

}  // namespace

// The scale is set on the part itself and not on its parent, so one part's size never distorts its
// siblings. Anything later hung under the part would inherit its scale and turn.
engine::GameObject& CreatePart(engine::GameObject& parent, std::string name, engine::PrimitiveMesh mesh,
                               const engine::Vector3& at, const engine::Vector3& size, const engine::Color& color,
                               const engine::Vector3& turn) {
    engine::GameObject& o = CreateChild(parent, std::move(name), at);
    o.transform().setLocalEulerAngles(turn);
    o.transform().setLocalScale(size);
    DrawPrimitive(o, mesh, color);
    return o;
}

// Gives other builders access to the parts without the pickup's body, head and icon.
// BuildRunnerBody calls it for each form's clothes with the suit colour.
void AddPowerParts(engine::GameObject& parent, HeroPower power, const engine::Color& bodyColor) {
    PowerParts(parent, power, bodyColor);
}

// The one place where forms are tied to powers: outline and icon both follow from it. A form not
// named here falls to Run, so a newly added form shows no parts and gets the running icon until it
// is given a case.
HeroPower PowerOfForm(TypeHuman form) {
    switch (form) {
        case TypeHuman::Super_Man:
        case TypeHuman::Iron_Man:
        case TypeHuman::Doctor_Strange: return HeroPower::Fly;
        case TypeHuman::Aquaman:
        case TypeHuman::King_Shark: return HeroPower::Swim;
        case TypeHuman::Frozen_Man: return HeroPower::Freeze;
        case TypeHuman::Spider_Man:
        case TypeHuman::Spider_Man1:
        case TypeHuman::Spider_Man2:
        case TypeHuman::Spider_Man3:
        case TypeHuman::Black_Panther: return HeroPower::Climb;
        case TypeHuman::Bat_Man: return HeroPower::Rope;
        case TypeHuman::Hulk:
        case TypeHuman::Rock_Man: return HeroPower::Punch;
        case TypeHuman::Thor: return HeroPower::Hammer;
        default: return HeroPower::Run;
    }
}

// The views point at string literals and stay valid for the whole run. Run leaves the switch and
// shares the final return, which also serves a value outside the enum.
std::string_view PowerIconId(HeroPower power) {
    switch (power) {
        case HeroPower::Fly: return "hero_fly";
        case HeroPower::Swim: return "hero_swim";
        case HeroPower::Freeze: return "hero_freeze";
        case HeroPower::Climb: return "hero_climb";
        case HeroPower::Rope: return "hero_rope";
        case HeroPower::Punch: return "hero_punch";
        case HeroPower::Hammer: return "hero_hammer";
        case HeroPower::Run: break;
    }
    return "hero_run";
}

// Everything hangs under one "Look" child, so the whole figure can be moved, scaled or hidden
// through the returned root without touching the pickup object itself.
engine::GameObject& BuildHeroPickupLook(engine::GameObject& pickup, TypeHuman form, const engine::Color& color) {
    engine::GameObject& root = CreateChild(pickup, "Look", {0, 0, 0});
    Part(root, "Body", PrimitiveMesh::Capsule, {0, 0.95f, 0}, {0.75f, 0.8f, 0.75f}, color);
    Part(root, "Head", PrimitiveMesh::Sphere, {0, 1.98f, 0}, {0.55f, 0.55f, 0.55f}, Shade(color, 0.85f));
    const HeroPower power = PowerOfForm(form);
    PowerParts(root, power, color);
    // Above everything else, so it still shows when the pickup stands behind another.
    engine::GameObject& icon = CreateChild(root, std::string(kPickupIconName), {0, 3.7f, 0});
    icon.transform().setLocalScale({1.6f, 1.6f, 1});
    // Set up by hand because DrawPrimitive sets just a mesh and a colour, while the icon also
    // needs a texture, has to turn to the camera and must cast no shadow.
    auto& r = icon.AddComponent<engine::MeshRenderer>();
    r.mesh = PrimitiveMesh::Quad;
    r.billboard = true;
    r.castShadows = false;
    auto material = std::make_shared<engine::Material>(std::string(kPickupIconName));
    material->setColor({1, 1, 1, 1});
    material->setMainTexture(std::string(PowerIconId(power)));
    r.setSharedMaterial(std::move(material));
    return root;
}

// The child is created in the parent's own world and already attached to it, so the position set
// next counts from the parent and not from the world's origin.
engine::GameObject& CreateChild(engine::Transform& parent, std::string name, const engine::Vector3& local) {
    engine::GameObject& o = parent.gameObject().world().CreateObject(std::move(name), &parent);
    o.transform().setLocalPosition(local);
    return o;
}

engine::GameObject& CreateChild(engine::GameObject& parent, std::string name, const engine::Vector3& local) {
    return CreateChild(parent.transform(), std::move(name), local);
}

// Each call makes a new material, so recolouring one object leaves the others as they are. The
// mesh may be None, as for the runner's change burst, where the renderer is there for its colour.
void DrawPrimitive(engine::GameObject& o, engine::PrimitiveMesh mesh, const engine::Color& color) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    auto material = std::make_shared<engine::Material>(o.name());
    material->setColor(color);
    r.setSharedMaterial(std::move(material));
}

// The same string names a pose's bool and its state, so pose names must differ from each other and
// from "Idle". Two poses give three states, two ways in and two ways back.
std::shared_ptr<engine::AnimatorController> PoseAnimatorController(std::string name,
                                                                   std::span<const std::string_view> poses,
                                                                   float poseLength) {
    auto c = std::make_shared<engine::AnimatorController>(std::move(name));
    // All bools are declared first, before any transition names one as its condition.
    for (std::string_view pose : poses) c->AddBool(pose);
    const int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle", 1.0f, true);
    for (std::string_view pose : poses) {
        c->AddState(base, pose, poseLength, true);
        // A pose can be entered from whichever state is current, without passing through Idle.
        // ToSelf(false) matters because the bool stays up while the pose lasts: otherwise the
        // state could be entered again and again and its loop would restart.
        c->AddAnyStateTransition(base, pose).When(engine::AnimatorConditionMode::If, pose).ToSelf(false);
        c->AddTransition(base, pose, "Idle").When(engine::AnimatorConditionMode::IfNot, pose);
    }
    return c;
}

}  // namespace vexaroo::scene_kit
