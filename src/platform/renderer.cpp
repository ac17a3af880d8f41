/*
 * Paints the world as instanced meshes, in two steps. Prepare gathers the scene into the staged
 * frame_ and says whether it differs from drawn_, the copy of the last frame painted; Draw then
 * uploads that staged frame and issues one instanced call per non-empty batch. The instances of
 * all batches lie end to end in one shared buffer, so both passes of Draw walk the batches in the
 * gathered order to find where each begins. Init needs a current GL context and must succeed
 * before meshes can appear; until then only the background is cleared.
 */
#include "platform/renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "platform/renderer_icons.hpp"
#include "platform/renderer_meshes.hpp"
#include "platform/renderer_shaders.hpp"

namespace vexaroo::platform {
namespace {

constexpr GLuint kInstanceFirstAttribute = 3;  // model matrix 3..6, colour 7, emission 8, params 9
// With the mesh's own position, normal and uv in slots 0..2 this fills slots 0..9, within the
// sixteen that OpenGL 3.3 guarantees.
constexpr GLuint kInstanceAttributes = 7;
constexpr int kIconCellPixels = 128;  // an icon close to the camera stays sharp

// While a buffer is bound, GL reads the pointer argument as a byte offset into it; the value is
// never dereferenced here.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// Deletes GL objects, so a renderer whose Init succeeded must go while its context is still
// current.
Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(std::string& error) {
    // Releases what an earlier Init made, so calling Init again leaks nothing. If the compile then
    // fails, program_ stays 0, which Shutdown and Prepare read as "nothing set up".
    Shutdown();
    program_ = CompileProgram(kSceneVertexShader, kSceneFragmentShader, error);
    if (!program_) return false;
    uViewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    uTowardsLight_ = glGetUniformLocation(program_, "uTowardsLight");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    // Comes after the compile because it also sets two uniforms in program_.
    UploadIcons();

    glGenBuffers(1, &instanceBuffer_);
    for (int m = 0; m < kMeshKinds * kMeshDetails; ++m) {
        // m packs mesh and detail into one index, with mesh values starting at 1. Were there 3
        // details, m = 7 would be mesh 7 / 3 + 1 = 3 at detail 7 % 3 = 1; DrawBatch goes back with
        // (3 - 1) * 3 + 1 = 7. Change both together.
        const MeshData data = BuildPrimitiveMesh(static_cast<engine::PrimitiveMesh>(m / kMeshDetails + 1),
                                                 static_cast<MeshDetail>(m % kMeshDetails));
        GpuMesh& g = meshes_[static_cast<std::size_t>(m)];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.indexBuffer);
        // The VAO stores this binding, so it must be made while g.vao is bound; DrawBatch then
        // needs only the VAO to find its indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<int>(data.indices.size());
        constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
        // Attribute pointers capture whichever array buffer is bound when they are set: from here
        // on they must take the instance buffer, not the mesh's vertices.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint a = 0; a < kInstanceAttributes; ++a) {
            glEnableVertexAttribArray(kInstanceFirstAttribute + a);
            // Divisor 1 moves the attribute on once per instance instead of once per vertex.
            glVertexAttribDivisor(kInstanceFirstAttribute + a, 1);
        }
        // The buffer has no storage yet; this only records the layout, and DrawBatch aims it again
        // before each draw.
        PointInstances(0);
    }
    glBindVertexArray(0);
    return true;
}

void Renderer::Shutdown() {
    // program_ is created first and deleted last, so it stands for the whole set: a second call
    // returns here and touches no GL.
    if (!program_) return;
    for (GpuMesh& g : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertexBuffer);
        glDeleteBuffers(1, &g.indexBuffer);
        g = GpuMesh{};
    }
    glDeleteBuffers(1, &instanceBuffer_);
    instanceBuffer_ = 0;
    glDeleteTextures(1, &iconTexture_);
    iconTexture_ = 0;
    // A later Init makes a buffer without storage; a capacity kept from the old one would let Draw
    // skip the allocation and write into nothing.
    instanceCapacity_ = 0;
    glDeleteProgram(program_);
    program_ = 0;
}

namespace {

// The next smaller mip level of an RGBA8 picture: each pixel the mean of the 2x2 it covers (an odd edge
// repeats its last row or column).
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    auto at = [&](int x, int y, int c) {
        // The clamp serves a side that is already 1 pixel long: its second sample, 2 * 0 + 1 = 1,
        // is pulled back to 0, so a 4x1 level averages pairs along its single row.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: samples 10, 10, 11, 11 sum to 42 and give 11, where
                // plain division gives 10. The largest case, (1020 + 2) / 4 = 255, still fits the
                // byte.
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

void Renderer::PrepareIcons() {
    // Does nothing while an earlier painting is unclaimed: assigning over a std::async future
    // would block until that one had finished.
    if (!iconsPainting_.valid()) iconsPainting_ = std::async(std::launch::async, BuildIconStrip, kIconCellPixels);
}

void Renderer::UploadIcons() {
    // get() waits if the painting is still under way and leaves the future invalid, so a second
    // Init without a new PrepareIcons paints the strip on this thread.
    const IconStrip strip = iconsPainting_.valid() ? iconsPainting_.get() : BuildIconStrip(kIconCellPixels);
    glGenTextures(1, &iconTexture_);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    // Four-byte pixels fill whole 4-byte steps at any width, so the tightly packed rows need no
    // padding, even at 1 pixel wide.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The mip levels are made here rather than by glGenerateMipmap: a software GL compiles a shader for
    // that one call, about a quarter of everything the launch does before its first frame.
    std::vector<std::uint8_t> level = strip.rgba;
    int width = strip.width(), height = strip.cell;
    for (int mip = 0;; ++mip) {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        // The mipmap filter needs the chain complete down to 1x1, or the texture counts as
        // incomplete. Each side stops at 1 by itself: a 512x128 strip passes through 4x1 and 2x1
        // and has ten levels.
        if (width == 1 && height == 1) break;
        level = HalveRgba(level, width, height);
        // Must follow the same rule as HalveRgba, since glTexImage2D reads width * height pixels
        // from the level.
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glUniform sets values in the program in use, and they stay there, so once is enough. Sampler
    // value 0 means texture unit 0, where Draw binds the strip.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uIcons"), 0);
    glUniform1f(glGetUniformLocation(program_, "uIconCells"), static_cast<float>(strip.cells));
    glUseProgram(0);
}

// GL 3.3 has no base-instance draws, so each batch re-aims the instance attributes at its own range
// of the shared buffer (the VAO bound at the time records it).
void Renderer::PointInstances(std::size_t firstInstance) {
    // The caller must have bound both the VAO and instanceBuffer_. A matrix takes four attribute
    // slots of one column each, so its columns start 0, 16, 32 and 48 bytes into model.
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceFirstAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceFirstAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceFirstAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, emission)));
    glVertexAttribPointer(kInstanceFirstAttribute + 6, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, params)));
}

void Renderer::DrawBatch(const SceneBatch& batch, std::size_t firstInstance) {
    if (batch.instances.empty()) return;
    const GpuMesh& g = meshes_[static_cast<std::size_t>((static_cast<int>(batch.mesh) - 1) * kMeshDetails +
                                                        static_cast<int>(batch.detail))];
    glBindVertexArray(g.vao);
    // The VAO does not hold the array-buffer binding, so it is made again here for PointInstances
    // to capture.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    PointInstances(firstInstance);
    if (IsTwoSided(batch.mesh))
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // The null pointer is offset 0 in the VAO's own index buffer.
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(batch.instances.size());
}

bool Renderer::Frame::SameAs(const Frame& o) const {
    // Compares bits, so 0.0 and -0.0 count as different: that costs a needless redraw but misses
    // no change. Batch sizes matter besides the instances, as the same five could be split 2 + 3
    // or 3 + 2 between meshes. The long instance comparison comes last, and is skipped when empty
    // because memcmp must not get a null pointer.
    return width == o.width && height == o.height && hasCamera == o.hasCamera &&
           std::memcmp(sky, o.sky, sizeof sky) == 0 &&
           std::memcmp(viewProjection, o.viewProjection, sizeof viewProjection) == 0 &&
           std::memcmp(towardsLight, o.towardsLight, sizeof towardsLight) == 0 &&
           std::memcmp(lightColor, o.lightColor, sizeof lightColor) == 0 &&
           std::memcmp(ambient, o.ambient, sizeof ambient) == 0 && batchSizes == o.batchSizes &&
           instances.size() == o.instances.size() &&
           (instances.empty() ||
            std::memcmp(instances.data(), o.instances.data(), instances.size() * sizeof(InstanceData)) == 0);
}

void Renderer::Render(engine::World& world, int width, int height) {
    // The answer is ignored: this path redraws even an unchanged frame.
    Prepare(world, width, height);
    Draw();
}

// True means the staged frame differs from the last one drawn, or that none was drawn yet; on
// false a caller can keep the picture it has. The comparison is with drawn_, not with the previous
// Prepare, so small changes across skipped frames still add up.
bool Renderer::Prepare(engine::World& world, int width, int height) {
    frame_.width = width;
    frame_.height = height;
    frame_.instances.clear();
    frame_.batchSizes.fill(0);
    engine::Camera* camera = engine::Camera::main(world);
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
    frame_.sky[0] = sky.r;
    frame_.sky[1] = sky.g;
    frame_.sky[2] = sky.b;
    frame_.hasCamera = camera && program_;
    if (frame_.hasCamera) {
        // Set before the gather and the matrices below, so that both can work with this frame's
        // size.
        camera->SetScreenSize(width, height);
        gather_.Gather(world, *camera);
        const auto& batches = gather_.batches();
        for (std::size_t b = 0; b < batches.size(); ++b) {
            // Sizes 3, 0 and 2 put the batches' starts at 0, 3 and 3; Draw finds them again by
            // adding up sizes in this same order.
            frame_.instances.insert(frame_.instances.end(), batches[b].instances.begin(), batches[b].instances.end());
            frame_.batchSizes[b] = batches[b].instances.size();
        }
        const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
        std::memcpy(frame_.viewProjection, glm::value_ptr(viewProjection), sizeof frame_.viewProjection);
        const SceneLighting& light = gather_.lighting();
        std::memcpy(frame_.towardsLight, glm::value_ptr(light.towardsLight), sizeof frame_.towardsLight);
        std::memcpy(frame_.lightColor, glm::value_ptr(light.lightColor), sizeof frame_.lightColor);
        std::memcpy(frame_.ambient, glm::value_ptr(light.ambient), sizeof frame_.ambient);
    }
    return !drewOnce_ || !frame_.SameAs(drawn_);
}

void Renderer::Draw() {
    stats_ = RenderStats{};
    // Recorded before the early returns below, so a frame with only a background also counts as
    // drawn.
    drawn_.width = frame_.width;  // copied field by field: the instance vector keeps its capacity
    drawn_.height = frame_.height;
    drawn_.hasCamera = frame_.hasCamera;
    std::memcpy(drawn_.sky, frame_.sky, sizeof drawn_.sky);
    std::memcpy(drawn_.viewProjection, frame_.viewProjection, sizeof drawn_.viewProjection);
    std::memcpy(drawn_.towardsLight, frame_.towardsLight, sizeof drawn_.towardsLight);
    std::memcpy(drawn_.lightColor, frame_.lightColor, sizeof drawn_.lightColor);
    std::memcpy(drawn_.ambient, frame_.ambient, sizeof drawn_.ambient);
    drawn_.batchSizes = frame_.batchSizes;
    drawn_.instances.assign(frame_.instances.begin(), frame_.instances.end());
    drewOnce_ = true;

    glViewport(0, 0, frame_.width, frame_.height);
    glClearColor(frame_.sky[0], frame_.sky[1], frame_.sky[2], 1.0f);
    // glClear obeys the depth mask: with writes off, the old depth would stay and hide the new
    // frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame_.hasCamera) return;
    const auto& batches = gather_.batches();
    const std::vector<InstanceData>& staged = frame_.instances;
    if (staged.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Capacity counts instances and at least doubles, so a slowly growing scene does not
    // reallocate each frame: from 100, a need of 120 gives 200 and a need of 250 gives 250.
    if (staged.size() > instanceCapacity_) {
        instanceCapacity_ = std::max(staged.size(), instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staged.size() * sizeof(InstanceData)),
                    staged.data());

    glUseProgram(program_);
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, frame_.viewProjection);
    glUniform3fv(uTowardsLight_, 1, frame_.towardsLight);
    glUniform3fv(uLightColor_, 1, frame_.lightColor);
    glUniform3fv(uAmbient_, 1, frame_.ambient);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two fragments at exactly the same depth the later one shows.
    glDepthFunc(GL_LEQUAL);
    // The camera's view flips z (our forward is +z, OpenGL looks down -z), which mirrors the screen
    // winding of every triangle: outward faces arrive clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    std::size_t first = 0;
    glDisable(GL_BLEND);
    for (const SceneBatch& b : batches) {  // opaque first, writing depth
        if (!b.blended) DrawBatch(b, first);
        // Moves on for skipped batches too, since they hold their place in the buffer: with sizes
        // 3, 2 and 4 the third starts at 5, whether or not the second is blended.
        first += b.instances.size();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    first = 0;
    for (const SceneBatch& b : batches) {  // then see-through ones over them
        // Sheets (icons, labels) and see-through solids (the water of a pool) leave their depth: the
        // backdrop drawn later fills only pixels at the far plane and would otherwise paint over an icon
        // that stands against the sky, or a pool with nothing solid under it. Particles leave none, so
        // that one puff never cuts another.
        const bool keepsDepth = &b != &batches[kParticleBatch];
        if (keepsDepth) glDepthMask(GL_TRUE);
        if (b.blended) DrawBatch(b, first);
        // Shut again so that the particle batch, which does not set the mask itself, finds depth
        // writes off wherever it comes in the order.
        if (keepsDepth) glDepthMask(GL_FALSE);
        first += b.instances.size();
    }
    // The UI drawn next expects a plain 2D state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // With no VAO bound, index buffers and attributes set by later code cannot alter the last
    // mesh's recorded state.
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace vexaroo::platform
