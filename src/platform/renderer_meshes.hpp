#pragma once
// The built-in primitive meshes as vertex and index lists, sized like the colliders of the same name:
// a unit box, a sphere of radius 0.5, a capsule and a cylinder 2 tall with radius 0.5 along y, a 10 x 10
// plane facing up and a unit quad facing -z (towards a camera that looks along +z).
// Triangles wind counter-clockwise seen from outside, in the engine's axes (x right, y up, z forward).
#include <cstdint>
#include <vector>

#include "engine/render/primitive_mesh.hpp"

namespace vexaroo::platform {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Far objects cover a few pixels: fewer rings and segments there keep a software rasteriser's vertex
// stage from being the whole frame. Flat-sided meshes are the same at both details.
enum class MeshDetail : std::uint8_t { Full, Low };

// Empty for PrimitiveMesh::None.
MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);

// Plane and quad are one-sided sheets: culling back faces would hide them from below or behind.
bool IsTwoSided(engine::PrimitiveMesh mesh);

}  // namespace vexaroo::platform
