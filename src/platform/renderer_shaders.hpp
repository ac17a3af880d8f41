#pragma once
// The scene shader: instanced primitives with one directional light, ambient light, emission and the
// procedural surface patterns; particles take the unlit path with soft round edges.
#include <string>

namespace vexaroo::platform {

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;

// Compiles and links a program; 0 with the driver's message in error when that fails. Needs a current
// OpenGL context.
unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace vexaroo::platform
