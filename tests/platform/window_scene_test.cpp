// The renderer's GL-free half: primitive meshes, what a frame gathers, and the screenshot argument.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/media/particles.hpp"
#include "platform/renderer_meshes.hpp"
#include "platform/renderer_scene.hpp"
#include "platform/screenshot.hpp"
#include "window_test_support.hpp"

namespace {

using engine::PrimitiveMesh;
using vexaroo::platform::BuildPrimitiveMesh;
using vexaroo::platform::SceneGather;

// P and N copy a vertex's position and normal from plain arrays into vectors that glm can
// calculate with.
glm::vec3 P(const vexaroo::platform::MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
glm::vec3 N(const vexaroo::platform::MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

using vexaroo::platform::MeshDetail;

// The parameter pairs a shape with a detail level, so coarse meshes must meet the same rules as
// full ones.
class PrimitiveMeshTest : public ::testing::TestWithParam<std::tuple<PrimitiveMesh, MeshDetail>> {
protected:
    PrimitiveMesh Mesh() const { return std::get<0>(GetParam()); }
};

// Culling and lighting both rest on this: every triangle winds towards its normals, and normals point
// away from the shape's centre (sheets: along their face normal).
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardAndStayInsideTheColliderBounds) {
    const auto mesh = BuildPrimitiveMesh(Mesh(), std::get<1>(GetParam()));
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inverted and far outside the sizes expected here, so the first vertex
    // replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, P(v));
        hi = glm::max(hi, P(v));
        EXPECT_NEAR(glm::length(N(v)), 1.0f, 1e-4f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        // The indices are checked with an assertion because the lines below use them to reach into
        // the vertex array.
        for (int k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[i + static_cast<std::size_t>(k)], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product follows the winding: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its dot
        // product with the summed normals must be above zero, so a triangle without area fails as
        // well as a reversed one.
        const glm::vec3 face = glm::cross(P(b) - P(a), P(c) - P(a));
        EXPECT_GT(glm::dot(face, N(a) + N(b) + N(c)), 0.0f) << "triangle " << i / 3;
        const glm::vec3 centroid = (P(a) + P(b) + P(c)) / 3.0f;
        // The centroid serves as the direction away from the origin. A flat sheet passes through
        // the origin, which makes this product zero, so sheets are left out.
        if (!vexaroo::platform::IsTwoSided(Mesh())) {
            EXPECT_GT(glm::dot(centroid, N(a) + N(b) + N(c)), 0.0f) << "triangle " << i / 3;
        }
    }
    // Half sizes along each axis: a capsule or cylinder is 1 wide and 2 high, and a sheet has no
    // thickness.
    struct Extent {
        PrimitiveMesh mesh;
        glm::vec3 half;
    };
    // Only the row for the shape under test is compared. A shape added to the suite needs a row
    // here, or its bounds go unchecked.
    for (const Extent& e : {Extent{PrimitiveMesh::Box, {0.5f, 0.5f, 0.5f}}, Extent{PrimitiveMesh::Sphere, {0.5f, 0.5f, 0.5f}},
                            Extent{PrimitiveMesh::Capsule, {0.5f, 1.0f, 0.5f}},
                            Extent{PrimitiveMesh::Cylinder, {0.5f, 1.0f, 0.5f}},
                            Extent{PrimitiveMesh::Plane, {5.0f, 0.0f, 5.0f}}, Extent{PrimitiveMesh::Quad, {0.5f, 0.5f, 0.0f}}})
        if (e.mesh == Mesh()) {
            for (int axis = 0; axis < 3; ++axis) {
                // Both ends are compared, so the mesh must be centred on the origin and reach its
                // full size, even at low detail.
                EXPECT_NEAR(hi[axis], e.half[axis], 1e-4f) << axis;
                EXPECT_NEAR(lo[axis], -e.half[axis], 1e-4f) << axis;
            }
        }
}

// Six shapes at two detail levels make twelve runs.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest,
                         ::testing::Combine(::testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                                              PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                                                              PrimitiveMesh::Plane, PrimitiveMesh::Quad),
                                            ::testing::Values(MeshDetail::Full, MeshDetail::Low)));

TEST(PrimitiveMeshDetailTest, LowDetailRoundMeshesHaveAtMostHalfTheTriangles) {
    // Each triangle takes three indices, so comparing index counts compares triangle counts. The
    // box and the sheets have no round surface and are not in the list.
    for (PrimitiveMesh m : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder})
        EXPECT_LE(BuildPrimitiveMesh(m, MeshDetail::Low).indices.size() * 2,
                  BuildPrimitiveMesh(m, MeshDetail::Full).indices.size());
}

TEST(SceneGatherTest, BatchesByMeshAndBlendAndReadsOverridesLightAndParticles) {
    vexaroo::testing_support::TinyScene scene;
    // Alpha 0.5 sends this box to the blended batch, while the scene's own box stays in the opaque
    // one.
    auto& glass = scene.AddPrimitive(PrimitiveMesh::Box, {2, 0, 0}, {0.2f, 0.4f, 1.0f, 0.5f});
    auto& ground = scene.AddPrimitive(PrimitiveMesh::Plane, {0, -1, 0}, {1, 1, 1, 1});
    ground.material().setMainTexture("ground_stripes");
    // A third box that must be in neither batch: both are expected to hold exactly one instance.
    scene.AddPrimitive(PrimitiveMesh::Box, {0, 0, 0}, {1, 1, 1, 0});  // faded out entirely
    scene.AddPrimitive(PrimitiveMesh::Sphere, {0, 0, 80}, {1, 1, 1, 1});  // far away: few pixels
    auto& fx = scene.world.CreateObject("Sparks");
    auto& sparks = fx.AddComponent<engine::ParticleSystem>();
    // The world is never stepped here, so the particles counted below must exist as soon as Play
    // returns.
    sparks.Play();
    (void)glass;

    SceneGather gather;
    gather.Gather(scene.world, *scene.camera);
    const auto& b = gather.batches();
    EXPECT_EQ(b[static_cast<std::size_t>(SceneGather::BatchIndex(PrimitiveMesh::Box, false))].instances.size(), 1u);
    EXPECT_EQ(b[static_cast<std::size_t>(SceneGather::BatchIndex(PrimitiveMesh::Box, true))].instances.size(), 1u);
    const auto& plane = b[static_cast<std::size_t>(SceneGather::BatchIndex(PrimitiveMesh::Plane, false))].instances;
    ASSERT_EQ(plane.size(), 1u);
    EXPECT_EQ(plane[0].params[0], static_cast<float>(vexaroo::platform::SurfacePattern::Stripes));
    // Four values to a column put the translation's y at 3 * 4 + 1 = 13.
    EXPECT_FLOAT_EQ(plane[0].model[13], -1.0f);  // translation y, column-major
    EXPECT_GE(b[vexaroo::platform::kParticleBatch].instances.size(), 8u);
    EXPECT_EQ(b[static_cast<std::size_t>(SceneGather::BatchIndex(PrimitiveMesh::Sphere, false, MeshDetail::Low))]
                  .instances.size(),
              1u);
    // The five are opaque box, blended box, plane, low detail sphere and particles.
    EXPECT_EQ(gather.filledBatchCount(), 5);

    // The light shines along its forward; the shader wants the way back to it.
    const glm::vec3 along = scene.world.Find("Sun")->transform().forward();
    // Two unit vectors have a dot product of 1 when they point the same way, so this compares
    // directions.
    EXPECT_NEAR(glm::dot(gather.lighting().towardsLight, -along), 1.0f, 1e-4f);

    sparks.Stop();
    // Gathering again with the same object must also drop the instances of the previous frame, not
    // add to them.
    gather.Gather(scene.world, *scene.camera);
    EXPECT_TRUE(gather.batches()[vexaroo::platform::kParticleBatch].instances.empty());
}

// See-through things blend over what is behind them, so each blended batch goes far to near along the
// view (not in the order the world lists them), the particles' billboards too.
TEST(SceneGatherTest, SeeThroughBatchesAreOrderedFarToNear) {
    vexaroo::testing_support::TinyScene scene;  // the camera at z -5 looking along +z
    // The depths are out of order on purpose: measured from the camera they are 8, 17, 4 and 12,
    // so neither the creation order nor its reverse would pass.
    for (float z : {3.0f, 12.0f, -1.0f, 7.0f}) scene.AddPrimitive(PrimitiveMesh::Box, {0.5f, 0, z}, {0.3f, 0.6f, 1, 0.5f});
    auto& fx = scene.world.CreateObject("Spray");
    fx.transform().setPosition({0, 0, 2});
    fx.AddComponent<engine::ParticleSystem>().Play();

    SceneGather gather;
    // Index 14 is the translation's z. With the view along +z, a falling z means far to near.
    const auto zOf = [](const vexaroo::platform::InstanceData& d) { return d.model[14]; };
    for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the grown buffers
        gather.Gather(scene.world, *scene.camera);
        const auto& glass = gather.batches()[static_cast<std::size_t>(SceneGather::BatchIndex(PrimitiveMesh::Box, true))];
        ASSERT_EQ(glass.instances.size(), 4u);
        std::vector<float> zs;
        for (const auto& d : glass.instances) zs.push_back(zOf(d));
        EXPECT_EQ(zs, (std::vector<float>{12, 7, 3, -1}));
        const auto& sparks = gather.batches()[vexaroo::platform::kParticleBatch].instances;
        // Without this an empty batch would pass the order check below unnoticed.
        ASSERT_GE(sparks.size(), 8u);
        // Neighbours at equal depth may come in either order.
        for (std::size_t i = 1; i < sparks.size(); ++i) EXPECT_GE(zOf(sparks[i - 1]), zOf(sparks[i])) << i;
    }
}

TEST(ScreenshotRequestTest, ParsesFrameColonFile) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t frame;
        const char* file;
    };
    // The text splits at its first colon, so the file name may hold another one, as in the second
    // row. Frame 0 is valid, while a missing file, a missing frame, a sign or a trailing letter is
    // refused.
    for (const Case& c : {Case{"120:out.png", true, 120, "out.png"}, Case{"0:/tmp/a:b.png", true, 0, "/tmp/a:b.png"},
                          Case{"x:out.png", false, 0, ""}, Case{"12:", false, 0, ""}, Case{":a.png", false, 0, ""},
                          Case{"-3:a.png", false, 0, ""}, Case{"12a:a.png", false, 0, ""}, Case{"out.png", false, 0, ""}}) {
        const auto r = vexaroo::platform::ParseScreenshotRequest(c.text);
        ASSERT_EQ(r.has_value(), c.ok) << c.text;
        // A refused request has no value to read, so the comparisons below are for accepted rows.
        if (!r) continue;
        EXPECT_EQ(r->frame, c.frame) << c.text;
        EXPECT_EQ(r->file, c.file) << c.text;
    }
}

}  // namespace
