/*
 * Holds the GLSL bodies for the scene and the UI, and the code that turns a pair of them into a
 * linked program. The bodies carry no version line: compile puts kShaderHeader in front of each.
 * ShaderProgram::build compiles both stages, links them and keeps the program only if all of it
 * worked, with the driver's message logged otherwise. The attribute locations written in the
 * shaders must match the vertex layouts of the meshes drawn with them.
 */
#include "desktop/Shaders.h"

#include "platform/Log.h"

#include <string>

namespace bullride::desktop {

// The world position goes on to the fragment stage for the haze distance. The normal is left at
// whatever length the matrix gives it, since the fragment stage normalises it.
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Directional light and ambient, a touch of sky from above, and haze towards the sky colour
// far away so the arena sits in its air.
const char* const kLitFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColour;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uEye;
uniform vec4 uHaze; // start and end distance
layout(location = 0) out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    float fromAbove = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.7 + 0.6 * fromAbove) + uLightColour * diffuse;
    vec3 colour = uColour.rgb * light;
    float dist = length(vWorld - uEye);
    float haze = clamp((dist - uHaze.x) / (uHaze.y - uHaze.x), 0.0, 1.0) * 0.55;
    fragColour = vec4(mix(colour, uSky, haze), uColour.a);
}
)";

// Each vertex brings its own alpha, which is interpolated across the disc and lets a blob's
// darkness vary over its area.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAlpha;
uniform mat4 uModelViewProjection;
out float vAlpha;
void main() {
    vAlpha = aAlpha;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Black with the darkness in alpha suits both ways of drawing shadows: plain blending uses alpha
// as the weight, the mask pass writes nothing but alpha.
const char* const kShadowFragmentShader = R"(
in float vAlpha;
uniform float uStrength;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vec4(0.0, 0.0, 0.0, vAlpha * uStrength);
}
)";

// One quad for every rectangle of the UI: placed by uRect (clip space), textured or flat.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uUv;
out vec2 vUv;
void main() {
    vUv = mix(uUv.xy, uUv.zw, aCorner);
    gl_Position = vec4(uRect.xy + aCorner * uRect.zw, 0.0, 1.0);
}
)";

// Flat rectangles go through the same shader: a white texture leaves uColour unchanged. White text
// with its coverage in alpha takes on the colour in the same way.
const char* const kUiFragmentShader = R"(
in vec2 vUv;
uniform vec4 uColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = uColour * texture(uTexture, vUv);
}
)";

namespace {
// Returns 0 on failure, with the reason logged and the shader object already deleted; otherwise
// the caller owns the shader.
GLuint compile(GLenum kind, const char* body, const char* name, Log& log) {
    GLuint shader = gl::CreateShader(kind);
    const char* parts[2] = {kShaderHeader, body};
    // The null lengths mean that both parts are read up to their terminating zero, so they need no
    // joining first.
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof text, nullptr, text);
        log.error(std::string("shader ") + name + " does not compile: " + text);
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    // Without the GL functions loaded the call itself would be impossible; a program_ of 0 means
    // there is nothing to delete.
    if (program_ && gl::loaded())
        gl::DeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexBody, const char* fragmentBody,
                          Log& log) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, name, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentBody, name, log);
    // Checked only after both stages are compiled, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs)
            gl::DeleteShader(vs);
        if (fs)
            gl::DeleteShader(fs);
        return false;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    // Deleting an attached shader only marks it: GL frees it along with the program, so neither
    // needs tracking after this.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        gl::GetProgramInfoLog(p, sizeof text, nullptr, text);
        log.error(std::string("shader ") + name + " does not link: " + text);
        gl::DeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

// Gives -1 for a name the linked program doesn't use, which the compiler may also cause by
// dropping an unused uniform. GL ignores uniform calls to location -1.
GLint ShaderProgram::uniform(const char* name) const {
    return gl::GetUniformLocation(program_, name);
}

} // namespace bullride::desktop
