#pragma once
// Draws a world's 3D scene with OpenGL 3.3: every visible mesh renderer through the main camera, lit by
// the first directional light, cleared with the camera's background colour. One instanced draw call per
// mesh and blend mode; playing particle effects as billboards. Reads engine components only.
#include <array>
#include <future>
#include <string>
#include <vector>

#include "platform/renderer_icons.hpp"
#include "platform/renderer_scene.hpp"

namespace engine {
class World;
}

namespace vexaroo::platform {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
};

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts painting the hero icons on a thread of their own, before there is a context: Init then
    // only uploads them (painting them is a tenth of what the window's start does before its first frame).
    // Optional; Init paints them itself otherwise.
    void PrepareIcons();
    // Needs a current OpenGL 3.3 core context. False with a reason when the shaders do not build.
    bool Init(std::string& error);
    // Frees the GL objects; the context must still be current. Also run by the destructor if needed.
    void Shutdown();
    bool ready() const { return program_ != 0; }

    // Draws into the current framebuffer, width x height pixels. The main camera's pixel size is set
    // to that size first, so its aspect and screen projections match what is drawn. Without a main
    // camera the frame is only cleared. Render is Prepare then Draw.
    void Render(engine::World& world, int width, int height);
    // Gathers the frame without drawing it: true when it differs from the frame Draw drew last (a
    // still screen's frames are the same, and need not be drawn again).
    bool Prepare(engine::World& world, int width, int height);
    // Draws what Prepare gathered.
    void Draw();

    const RenderStats& lastStats() const { return stats_; }
    SceneGather& scene() { return gather_; }

private:
    std::future<IconStrip> iconsPainting_;
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    void PointInstances(std::size_t firstInstance);
    void DrawBatch(const SceneBatch& batch, std::size_t firstInstance);

    void UploadIcons();

    unsigned program_ = 0;
    int uViewProjection_ = -1, uTowardsLight_ = -1, uLightColor_ = -1, uAmbient_ = -1;
    unsigned iconTexture_ = 0;
    std::array<GpuMesh, kMeshKinds * kMeshDetails> meshes_{};
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // in instances
    // What a frame is made of: Prepare fills `frame_`, Draw keeps a copy in `drawn_` to compare with.
    struct Frame {
        int width = 0, height = 0;
        bool hasCamera = false;
        float sky[3] = {};
        float viewProjection[16] = {};
        float towardsLight[3] = {}, lightColor[3] = {}, ambient[3] = {};
        std::vector<InstanceData> instances;
        std::array<std::size_t, kSceneBatches> batchSizes{};
        bool SameAs(const Frame& o) const;
    };
    Frame frame_;
    Frame drawn_;
    bool drewOnce_ = false;
    SceneGather gather_;
    RenderStats stats_;
};

}  // namespace vexaroo::platform
