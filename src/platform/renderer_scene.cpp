#include "platform/renderer_scene.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/hash.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "platform/renderer_icons.hpp"

namespace vexaroo::platform {
namespace {

using engine::PrimitiveMesh;

void Put4(float* out, const glm::vec4& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

// A small fixed hash so a particle's direction is the same every frame.
float Unit(std::uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    seed ^= seed >> 16;
    return static_cast<float>(seed & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace

SurfacePattern PatternForTexture(std::string_view name) {
    if (name.empty()) return SurfacePattern::None;
    if (Contains(name, "stripe")) return SurfacePattern::Stripes;
    if (Contains(name, "check") || Contains(name, "tile")) return SurfacePattern::Checker;
    return (static_cast<std::uint32_t>(engine::StringToHash(name)) & 1u) ? SurfacePattern::Checker
                                                                         : SurfacePattern::Stripes;
}

SceneGather::SceneGather() {
    for (int m = 0; m < kMeshKinds; ++m)
        for (int d = 0; d < kMeshDetails; ++d)
            for (int blended = 0; blended < 2; ++blended) {
                const auto mesh = static_cast<PrimitiveMesh>(m + 1);
                const auto detail = static_cast<MeshDetail>(d);
                SceneBatch& b = batches_[static_cast<std::size_t>(BatchIndex(mesh, blended != 0, detail))];
                b.mesh = mesh;
                b.detail = detail;
                b.blended = blended != 0;
            }
    batches_[kParticleBatch].mesh = PrimitiveMesh::Quad;
    batches_[kParticleBatch].blended = true;
}

int SceneGather::BatchIndex(PrimitiveMesh mesh, bool blended, MeshDetail detail) {
    return ((static_cast<int>(mesh) - 1) * kMeshDetails + static_cast<int>(detail)) * 2 + (blended ? 1 : 0);
}

int SceneGather::instanceCount() const {
    int n = 0;
    for (const SceneBatch& b : batches_) n += static_cast<int>(b.instances.size());
    return n;
}

int SceneGather::filledBatchCount() const {
    return static_cast<int>(std::count_if(batches_.begin(), batches_.end(),
                                          [](const SceneBatch& b) { return !b.instances.empty(); }));
}

void SceneGather::Gather(engine::World& world, const engine::Camera& camera) {
    for (SceneBatch& b : batches_) b.instances.clear();
    GatherLight(world, camera);

    const engine::Transform& eye = camera.transform();
    const View view{eye.position(), eye.right(), eye.up(), eye.forward()};
    world.FindObjectsOfType(renderers_);
    for (const engine::MeshRenderer* r : renderers_)
        if (r->visible()) AddRenderer(*r, view);

    if (maxParticlesPerEffect > 0) {
        const glm::vec3 right = view.right, up = view.up, forward = view.forward;
        const auto now = static_cast<float>(world.time().unscaledTime());
        world.FindObjectsOfType(particles_);
        for (const engine::ParticleSystem* p : particles_)
            if (p->isPlaying() && p->visible()) AddParticles(*p, right, up, forward, now);
    }
    SortBlendedBackToFront(view);
}

// Blending is drawn over what is already there, so within a see-through batch the farthest goes first
// and the nearer ones lay over it (water seen through spray, a fading body in front of the water).
// Sorted in place: the batch's own vector, nothing allocated in the frame.
void SceneGather::SortBlendedBackToFront(const View& view) {
    const auto depth = [&](const InstanceData& d) {
        return glm::dot(glm::vec3{d.model[12], d.model[13], d.model[14]} - view.eye, view.forward);
    };
    for (SceneBatch& b : batches_)
        if (b.blended && b.instances.size() > 1)
            std::sort(b.instances.begin(), b.instances.end(),
                      [&](const InstanceData& a, const InstanceData& c) { return depth(a) > depth(c); });
}

void SceneGather::GatherLight(engine::World& world, const engine::Camera& camera) {
    lighting_ = SceneLighting{};
    lighting_.towardsLight = glm::normalize(lighting_.towardsLight);
    // The sky tints the shadowed sides a little, so a level's mood reaches every object.
    const glm::vec3 sky{camera.backgroundColor};
    lighting_.ambient = glm::vec3(0.36f) + sky * 0.14f;
    // Levels have one sun; the first active light is taken as it (a point or spot light keeps the default).
    const engine::Light* l = world.FindObjectOfType<engine::Light>();
    if (!l || !l->isActiveAndEnabled() || l->type != engine::LightType::Directional) return;
    lighting_.towardsLight = -glm::normalize(l->transform().forward());
    lighting_.lightColor = glm::vec3(l->color) * l->intensity;
}

void SceneGather::AddRenderer(const engine::MeshRenderer& r, const View& view) {
    PrimitiveMesh mesh = r.mesh;
    if (mesh == PrimitiveMesh::None) {
        if (r.meshName.empty()) return;
        mesh = modelStandIn;
    }
    const engine::Color color = r.ResolveColor(0, engine::shader_props::kColor);
    const engine::Color emission = r.ResolveColor(0, engine::shader_props::kEmissionColor);
    if (color.a <= 0.001f) return;  // fully faded out
    const std::string& texture = r.ResolveTexture(0, engine::shader_props::kMainTex);
    // Only billboards look their texture up as a picture, so the common case pays no name search.
    const int icon = r.billboard ? IconCellFor(texture) : -1;
    const bool blended = color.a < 0.999f || icon >= 0;

    const engine::Transform& t = r.transform();
    const glm::vec3 position = t.position(), scale = t.lossyScale();
    glm::mat4 model;
    if (r.billboard) {
        model[0] = glm::vec4(view.right * scale.x, 0);
        model[1] = glm::vec4(view.up * scale.y, 0);
        model[2] = glm::vec4(view.forward * scale.z, 0);
        model[3] = glm::vec4(position, 1);
    } else {
        // translate * rotate * scale written out: the rotation's columns scaled, the position last. The
        // same numbers without two 4x4 products per object per frame.
        const glm::mat3 rotation = glm::mat3_cast(t.rotation());
        model[0] = glm::vec4(rotation[0] * scale.x, 0);
        model[1] = glm::vec4(rotation[1] * scale.y, 0);
        model[2] = glm::vec4(rotation[2] * scale.z, 0);
        model[3] = glm::vec4(position, 1);
    }
    const float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-3f});
    const MeshDetail detail =
        glm::length(position - view.eye) > lowDetailDistance * size ? MeshDetail::Low : MeshDetail::Full;
    InstanceData d;
    std::memcpy(d.model, glm::value_ptr(model), sizeof d.model);
    Put4(d.color, color);
    Put4(d.emission, emission);
    const engine::MaterialPtr& m = r.sharedMaterial();
    const engine::Vector2 uvScale = m ? m->mainTextureScale() : engine::Vector2{1, 1};
    d.params[0] = icon >= 0 ? static_cast<float>(kIconPatternBase + icon)
                            : static_cast<float>(PatternForTexture(texture));
    d.params[1] = uvScale.x;
    d.params[2] = uvScale.y;
    d.params[3] = 0;
    // The emission's alpha means nothing to the shader: it carries the texture's scroll along v.
    d.emission[3] = m ? m->mainTextureOffset().y : 0.0f;
    batches_[static_cast<std::size_t>(BatchIndex(mesh, blended, detail))].instances.push_back(d);
}

// Nothing is simulated per particle: each billboard flies out from the effect on its own fixed
// direction and starts over when its life is up, which reads as a burst or a fountain at a glance.
void SceneGather::AddParticles(const engine::ParticleSystem& p, const glm::vec3& right, const glm::vec3& up,
                               const glm::vec3& forward, float now) {
    const int count = std::clamp(static_cast<int>(p.emitted()), 8, maxParticlesPerEffect);
    const glm::vec3 origin = p.transform().position();
    const auto seed = static_cast<std::uint32_t>(engine::StringToHash(p.gameObject().name()));
    engine::Color tint{1.0f, 0.85f, 0.35f, 1.0f};
    if (const auto* r = p.gameObject().GetComponent<engine::MeshRenderer>())
        tint = r->ResolveColor(0, engine::shader_props::kColor);
    const float life = std::max(0.4f, std::min(p.lifetime > 0 ? p.lifetime : 1.0f, 2.0f));
    const float scale = std::max({p.transform().lossyScale().x, p.transform().lossyScale().y, 0.2f});
    auto& out = batches_[kParticleBatch].instances;
    for (int i = 0; i < count; ++i) {
        const auto k = seed + static_cast<std::uint32_t>(i) * 2654435761u;
        const float theta = Unit(k) * 6.2831853f, z = Unit(k + 1) * 1.6f - 0.4f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - std::min(z * z, 1.0f)));
        const glm::vec3 dir{ring * std::cos(theta), z, ring * std::sin(theta)};
        const float age = std::fmod(now / life + Unit(k + 2), 1.0f);
        const glm::vec3 at = origin + dir * (age * 1.5f * scale);
        const float size = (0.22f - 0.14f * age) * scale;
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(right * size, 0);
        m[1] = glm::vec4(up * size, 0);
        m[2] = glm::vec4(-forward * size, 0);
        m[3] = glm::vec4(at, 1);
        InstanceData d;
        std::memcpy(d.model, glm::value_ptr(m), sizeof d.model);
        Put4(d.color, {tint.r, tint.g, tint.b, tint.a * (1.0f - age)});
        Put4(d.emission, {0, 0, 0, 0});
        d.params[0] = 0;
        d.params[1] = d.params[2] = 1;
        d.params[3] = 1;
        out.push_back(d);
    }
}

}  // namespace vexaroo::platform
