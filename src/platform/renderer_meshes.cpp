/*
 * Generates the primitive meshes as vertex and index lists, with no graphics calls.
 * BuildPrimitiveMesh picks a generator, which adds vertices to a MeshBuilder, joins them by index
 * and takes the finished data out. Round shapes share Rings for their curved surface, the cylinder
 * adds a Disc at each end, and plane and quad are both a Sheet. Winding is settled in
 * MeshBuilder::Triangle from the vertex normals, so a generator has to supply correct normals
 * before it joins any corners.
 */
#include "platform/renderer_meshes.hpp"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vexaroo::platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects one mesh. The indices given to Triangle and QuadFace must come from earlier Vertex
// calls on the same builder, as they are not range-checked. Take moves the data out, so it comes
// last.
class MeshBuilder {
public:
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, float u, float v) {
        data_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
        return static_cast<std::uint32_t>(data_.vertices.size() - 1);
    }
    // Whatever order the caller lists the corners in, the triangle ends up facing along its normals, so
    // every generator below can think in grid order and never about handedness.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
        const glm::vec3 facing = Normal(a) + Normal(b) + Normal(c);
        // The cross product points to the side from which the corners run counter-clockwise. If
        // that opposes the summed normals, swapping two corners turns the triangle over. A
        // triangle without area gives 0 and keeps its order, whatever its normals say.
        if (glm::dot(glm::cross(pb - pa, pc - pa), facing) < 0) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }
    // The corners must run around the outline, in either direction: the split goes along a-c, so a
    // crossed order would make the halves overlap.
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    MeshData Take() { return std::move(data_); }

private:
    glm::vec3 At(std::uint32_t i) const {
        const auto& v = data_.vertices[i];
        return {v.position[0], v.position[1], v.position[2]};
    }
    glm::vec3 Normal(std::uint32_t i) const {
        const auto& v = data_.vertices[i];
        return {v.normal[0], v.normal[1], v.normal[2]};
    }
    MeshData data_;
};

// Each face has four vertices of its own, because a corner shared between faces could hold only
// one normal. That makes 24 vertices and 36 indices.
MeshData Box() {
    MeshBuilder b;
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2) {
            glm::vec3 n{0}, u{0}, v{0};
            n[axis] = static_cast<float>(side);
            // The two other axes span the face. For axis 0, u runs along y and v along z; their
            // cross product points to +x, so on the -x side Triangle swaps the corners.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            const auto i0 = b.Vertex(c - u - v, n, 0, 0);
            const auto i1 = b.Vertex(c + u - v, n, 1, 0);
            const auto i2 = b.Vertex(c + u + v, n, 1, 1);
            const auto i3 = b.Vertex(c - u + v, n, 0, 1);
            b.QuadFace(i0, i1, i2, i3);
        }
    return b.Take();
}

// A grid of rings around y: ring r sits at height ys[r] with radius rs[r] and normal ns[r] (before the
// turn around y). Spheres and capsules are such grids; closing caps are the caller's business.
void Rings(MeshBuilder& b, const std::vector<float>& ys, const std::vector<float>& rs,
           const std::vector<glm::vec2>& ns, int segments) {
    std::vector<std::uint32_t> prev, cur;
    for (std::size_t r = 0; r < ys.size(); ++r) {
        cur.clear();
        // The ring's first and last vertices share a position but have u = 0 and u = 1; reusing
        // the first would squeeze the whole texture backwards into the last segment. The three
        // lists need equal lengths and at least two rings, as v divides by ys.size() - 1.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const glm::vec3 p{rs[r] * ca, ys[r], rs[r] * sa};
            glm::vec3 n{ns[r].x * ca, ns[r].y, ns[r].x * sa};
            // Normalising a zero vector would yield NaN.
            if (glm::length(n) > 0) n = glm::normalize(n);
            cur.push_back(b.Vertex(p, n, static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(ys.size() - 1)));
        }
        if (!prev.empty())
            for (int s = 0; s < segments; ++s) {
                const auto k = static_cast<std::size_t>(s);
                // Degenerate slivers at the poles are skipped: their zero area gives no facing.
                if (rs[r - 1] > 0) b.Triangle(prev[k], prev[k + 1], cur[k + 1]);
                // The two tests drop one triangle per segment at each pole. A full sphere thus has
                // 10 * 16 * 2 - 32 = 288 triangles.
                if (rs[r] > 0) b.Triangle(prev[k], cur[k + 1], cur[k]);
            }
        // The finished ring becomes the previous one, and the old storage is reused for the next.
        prev.swap(cur);
    }
}

MeshData Sphere(MeshDetail detail) {
    MeshBuilder b;
    const int stacks = detail == MeshDetail::Full ? 10 : 6, segments = detail == MeshDetail::Full ? 16 : 8;
    std::vector<float> ys, rs;
    std::vector<glm::vec2> ns;
    for (int i = 0; i <= stacks; ++i) {
        const float t = kPi * static_cast<float>(i) / static_cast<float>(stacks) - kPi / 2;  // -90..90 degrees
        ys.push_back(0.5f * std::sin(t));
        // The poles get an exact zero because the cosine of a rounded half pi is not exactly 0,
        // and Rings compares the radius with 0 to find them.
        rs.push_back(i == 0 || i == stacks ? 0.0f : 0.5f * std::cos(t));
        ns.push_back({std::cos(t), std::sin(t)});
    }
    Rings(b, ys, rs, ns, segments);
    return b.Take();
}

// Two half spheres of radius 0.5 centred at y = -0.5 and y = 0.5, so the ends lie at -1 and 1.
// Both caps include their equator, and Rings joins those two rings into the straight wall. Since v
// counts rings and not height, the wall of the full mesh covers only v = 5/11 to 6/11.
MeshData Capsule(MeshDetail detail) {
    MeshBuilder b;
    const int capStacks = detail == MeshDetail::Full ? 5 : 3, segments = detail == MeshDetail::Full ? 16 : 8;
    std::vector<float> ys, rs;
    std::vector<glm::vec2> ns;
    for (int i = 0; i <= capStacks; ++i) {  // lower cap, bottom pole to equator
        const float t = (kPi / 2) * static_cast<float>(i) / static_cast<float>(capStacks) - kPi / 2;
        ys.push_back(-0.5f + 0.5f * std::sin(t));
        rs.push_back(i == 0 ? 0.0f : 0.5f * std::cos(t));
        ns.push_back({std::cos(t), std::sin(t)});
    }
    for (int i = 0; i <= capStacks; ++i) {  // upper cap, equator to top pole
        const float t = (kPi / 2) * static_cast<float>(i) / static_cast<float>(capStacks);
        ys.push_back(0.5f + 0.5f * std::sin(t));
        rs.push_back(i == capStacks ? 0.0f : 0.5f * std::cos(t));
        ns.push_back({std::cos(t), std::sin(t)});
    }
    Rings(b, ys, rs, ns, segments);
    return b.Take();
}

// A fan around a centre vertex. Its rim vertices are separate from the cylinder wall's, since
// these normals point along y and the wall's point outwards; sharing them would blur the edge in
// lighting. The sign of ny decides which way the disc faces.
void Disc(MeshBuilder& b, float y, float ny, int segments) {
    const glm::vec3 n{0, ny, 0};
    const auto centre = b.Vertex({0, y, 0}, n, 0.5f, 0.5f);
    std::uint32_t prev = 0;
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const auto cur = b.Vertex({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a),
                                  0.5f + 0.5f * std::sin(a));
        // The first pass only records a rim vertex; the last repeats its position to close the
        // circle.
        if (s > 0) b.Triangle(centre, prev, cur);
        prev = cur;
    }
}

MeshData Cylinder(MeshDetail detail) {
    MeshBuilder b;
    const int segments = detail == MeshDetail::Full ? 16 : 8;
    // Both rings have horizontal normals, which keeps the shading straight along the wall. The
    // ends stay open until the discs are added.
    Rings(b, {-1.0f, 1.0f}, {0.5f, 0.5f}, {{1, 0}, {1, 0}}, segments);
    Disc(b, -1.0f, -1.0f, segments);
    Disc(b, 1.0f, 1.0f, segments);
    return b.Take();
}

// A sheet split into cells so per-vertex lighting has something to interpolate over large floors.
MeshData Sheet(glm::vec3 u, glm::vec3 v, glm::vec3 n, int cells) {
    MeshBuilder b;
    const int row = cells + 1;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(cells);
            const float t = static_cast<float>(j) / static_cast<float>(cells);
            b.Vertex(u * (s - 0.5f) + v * (t - 0.5f), n, s, t);
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Vertices are stored row by row. With 10 cells, i = 2 and j = 1 give a = 13 and the
            // corners 13, 14, 25 and 24.
            const auto a = static_cast<std::uint32_t>(j * row + i);
            b.QuadFace(a, a + 1, a + 1 + static_cast<std::uint32_t>(row), a + static_cast<std::uint32_t>(row));
        }
    return b.Take();
}

}  // namespace

MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh, MeshDetail detail) {
    using engine::PrimitiveMesh;
    switch (mesh) {
        case PrimitiveMesh::Box: return Box();
        case PrimitiveMesh::Sphere: return Sphere(detail);
        case PrimitiveMesh::Capsule: return Capsule(detail);
        case PrimitiveMesh::Cylinder: return Cylinder(detail);
        case PrimitiveMesh::Plane: return Sheet({10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10);
        case PrimitiveMesh::Quad: return Sheet({1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
        // None leaves the switch and yields empty lists, as would a value without a case.
        case PrimitiveMesh::None: break;
    }
    return {};
}

// A Sheet has triangles for one side only, unlike the closed shapes; another open mesh would need
// listing here too.
bool IsTwoSided(engine::PrimitiveMesh mesh) {
    return mesh == engine::PrimitiveMesh::Plane || mesh == engine::PrimitiveMesh::Quad;
}

}  // namespace vexaroo::platform
