/*
 * Supplies the GLSL for drawing instanced scene geometry and builds GL programs from source pairs.
 * The vertex stage passes each instance's parameters on flat, and the fragment stage uses them to
 * pick one of three paths: a soft round particle, an icon cell, or a lit and patterned surface.
 * CompileProgram sends both sources through CompileStage, then links them, so a failure at either
 * step comes back as 0 plus a message.
 */
#include "platform/renderer_shaders.hpp"

#include <epoxy/gl.h>

namespace vexaroo::platform {

const char* const kSceneVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProjection;

out vec3 vNormal;
out vec2 vUv;
out vec2 vLocalUv;
out vec4 vColor;
out vec3 vEmission;
flat out vec2 vMode;

void main() {
    gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
    // The model is translate * rotate * scale, so its columns carry the squared scale: dividing by it
    // gives the inverse transpose for normals without inverting a matrix per vertex.
    mat3 m = mat3(iModel);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-8));
    vNormal = m * (aNormal / scale2);
    vUv = aUv * iParams.yz + vec2(0.0, iEmission.w);
    vLocalUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vMode = iParams.xw;
}
)";

// The particle flag is tested first, so particles ignore the surface kind. Kind 1 gives stripes
// and 2 checks, darkening the base colour by 22 percent; from 3 up it selects icon cell kind - 3.
// With 8 cells, kind 5 at u = 0.5 samples (5 - 3 + 0.5) / 8 = 0.3125.
const char* const kSceneFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec2 vLocalUv;
in vec4 vColor;
in vec3 vEmission;
flat in vec2 vMode;

uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uIcons;  // one row of square cells
uniform float uIconCells;

out vec4 fragColor;

float Pattern(float kind, vec2 uv) {
    if (kind > 1.5) {
        vec2 cell = floor(uv * 4.0);
        return mod(cell.x + cell.y, 2.0);
    }
    if (kind > 0.5) return step(0.5, fract(uv.y * 4.0));
    return 0.0;
}

void main() {
    if (vMode.y > 0.5) {
        float d = length(vLocalUv - vec2(0.5)) * 2.0;
        float edge = 1.0 - smoothstep(0.55, 1.0, d);
        if (edge <= 0.01) discard;
        fragColor = vec4(vColor.rgb, vColor.a * edge);
        return;
    }
    if (vMode.x > 2.5) {  // an icon: a picture, as bright as on the screens
        vec2 uv = vec2((vMode.x - 3.0 + clamp(vLocalUv.x, 0.0, 1.0)) / uIconCells, 1.0 - vLocalUv.y);
        vec4 picture = texture(uIcons, uv) * vColor;
        if (picture.a <= 0.02) discard;
        fragColor = picture;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, normalize(uTowardsLight)), 0.0);
    vec3 base = vColor.rgb * (1.0 - 0.22 * Pattern(vMode.x, vUv));
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = base * (ambient + uLightColor * diffuse * 0.75) + vEmission;
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

namespace {

// Writes error only on failure, prefixed with the stage, and deletes the failed shader so the
// caller has nothing to free.
GLuint CompileStage(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

unsigned CompileProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them with the program, so both
    // outcomes of the link need no further shader cleanup.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
}

}  // namespace vexaroo::platform
