#pragma once
// What one frame draws, gathered from the world's components without touching OpenGL: per-instance
// data (model matrix, colours, surface pattern) sorted into one batch per mesh and blend mode, the
// particle billboards, and the light. See-through batches are ordered far to near. The GL side uploads the batches as they are, so a whole level is a
// handful of instanced draw calls. Buffers are kept from frame to frame and only grow.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/primitive_mesh.hpp"
#include "platform/renderer_meshes.hpp"

namespace engine {
class World;
class Camera;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace vexaroo::platform {

// Procedural surfaces standing in for the ground textures the designers name.
enum class SurfacePattern : std::uint8_t { None, Stripes, Checker };
// Names that say what they are get that pattern; any other texture one picked by its name.
SurfacePattern PatternForTexture(std::string_view textureName);
// A billboard showing icon cell k carries kIconPatternBase + k as its pattern.
inline constexpr int kIconPatternBase = 3;

// Laid out as the shader's per-instance attributes read it.
struct InstanceData {
    float model[16];    // column-major
    float color[4];     // rgba, lit
    float emission[4];  // rgb added after lighting; a: the surface pattern's scroll along v
    float params[4];    // pattern (or kIconPatternBase + icon cell), uv scale x, uv scale y, unlit (1) or lit (0)
};
static_assert(sizeof(InstanceData) == 28 * sizeof(float));

inline constexpr int kMeshKinds = 6;  // Box .. Quad
inline constexpr int kMeshDetails = 2;
// Each mesh at each detail, opaque and blended, then the particles.
inline constexpr int kSceneBatches = kMeshKinds * kMeshDetails * 2 + 1;
inline constexpr int kParticleBatch = kSceneBatches - 1;

struct SceneBatch {
    engine::PrimitiveMesh mesh = engine::PrimitiveMesh::None;
    MeshDetail detail = MeshDetail::Full;
    bool blended = false;
    std::vector<InstanceData> instances;
};

struct SceneLighting {
    glm::vec3 towardsLight{0.3f, 0.8f, -0.5f};  // unit vector from the surface to the light
    glm::vec3 lightColor{1, 1, 1};
    glm::vec3 ambient{0.4f, 0.4f, 0.4f};
};

class SceneGather {
public:
    SceneGather();
    // Renderers whose mesh is a model name (no primitive) are drawn as this stand-in.
    engine::PrimitiveMesh modelStandIn = engine::PrimitiveMesh::Capsule;
    // Billboards per playing particle effect at most; 0 draws no particles.
    int maxParticlesPerEffect = 24;
    // Beyond this distance from the camera (in units of the object's largest scale) round meshes are
    // drawn at low detail.
    float lowDetailDistance = 25.0f;

    void Gather(engine::World& world, const engine::Camera& camera);

    const std::array<SceneBatch, kSceneBatches>& batches() const { return batches_; }
    const SceneLighting& lighting() const { return lighting_; }
    int instanceCount() const;
    int filledBatchCount() const;

    static int BatchIndex(engine::PrimitiveMesh mesh, bool blended, MeshDetail detail = MeshDetail::Full);

private:
    struct View {
        glm::vec3 eye, right, up, forward;
    };
    void AddRenderer(const engine::MeshRenderer& renderer, const View& view);
    void AddParticles(const engine::ParticleSystem& effect, const glm::vec3& right, const glm::vec3& up,
                      const glm::vec3& forward, float now);
    void GatherLight(engine::World& world, const engine::Camera& camera);
    void SortBlendedBackToFront(const View& view);

    std::array<SceneBatch, kSceneBatches> batches_;
    SceneLighting lighting_;
    // Reused every frame: the lookups fill them without allocating once they have grown.
    std::vector<engine::MeshRenderer*> renderers_;
    std::vector<engine::ParticleSystem*> particles_;
};

}  // namespace vexaroo::platform
