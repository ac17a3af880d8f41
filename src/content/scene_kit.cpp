#include "content/scene_kit.hpp"

#include "engine/anim/animator_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace vexaroo::scene_kit {

engine::GameObject& CreateChild(engine::Transform& parent, std::string name, const engine::Vector3& local) {
    engine::GameObject& o = parent.gameObject().world().CreateObject(std::move(name), &parent);
    o.transform().setLocalPosition(local);
    return o;
}

engine::GameObject& CreateChild(engine::GameObject& parent, std::string name, const engine::Vector3& local) {
    return CreateChild(parent.transform(), std::move(name), local);
}

void DrawPrimitive(engine::GameObject& o, engine::PrimitiveMesh mesh, const engine::Color& color) {
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    auto material = std::make_shared<engine::Material>(o.name());
    material->setColor(color);
    r.setSharedMaterial(std::move(material));
}

std::shared_ptr<engine::AnimatorController> PoseAnimatorController(std::string name,
                                                                   std::span<const std::string_view> poses,
                                                                   float poseLength) {
    auto c = std::make_shared<engine::AnimatorController>(std::move(name));
    for (std::string_view pose : poses) c->AddBool(pose);
    const int base = c->AddLayer("Base Layer");
    c->AddState(base, "Idle", 1.0f, true);
    for (std::string_view pose : poses) {
        c->AddState(base, pose, poseLength, true);
        c->AddAnyStateTransition(base, pose).When(engine::AnimatorConditionMode::If, pose).ToSelf(false);
        c->AddTransition(base, pose, "Idle").When(engine::AnimatorConditionMode::IfNot, pose);
    }
    return c;
}

}  // namespace vexaroo::scene_kit
