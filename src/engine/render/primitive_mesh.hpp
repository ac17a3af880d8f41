#pragma once
// The built-in meshes a renderer can draw without loading a model.
#include <cstdint>

namespace engine {

enum class PrimitiveMesh : std::uint8_t { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

}  // namespace engine
