#include "render/Shaders.h"

#include "base/Log.h"

#include <string>

namespace bullride::render {

// Lit per corner, not per pixel: the shapes are plain and flat-coloured, and on a software
// rasteriser every pixel's work counts many times over.
const char* const kLitVertexShader = R"(
layout(location = 0) in vec3 aPosition; // in the world
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uEye;
uniform vec4 uHaze; // start and end distance, the most haze
uniform int uPointCount;
uniform vec4 uPointPosition[4]; // xyz, and the reach in w
uniform vec3 uPointColour[4];
out vec4 vColour;
void main() {
    vec4 world = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // A corner without a normal is a flat colour (a line drawn round the bull).
    if (dot(aNormal, aNormal) < 1e-6) {
        vColour = aColour;
        return;
    }
    vec3 n = normalize(aNormal);
    // The sun (or moon) and ambient, a touch of sky from above, the lamps.
    float diffuse = max(dot(n, uToLight), 0.0);
    float fromAbove = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.7 + 0.6 * fromAbove) + uLightColour * diffuse;
    // A count the compiler cannot know keeps this a loop, compiled once rather than unrolled
    // four times: a third of what llvmpipe spends on the program's first draw. The renderer
    // sets at most four; the mask keeps a wrong count inside the arrays.
    for (int i = 0; i < uPointCount; ++i) {
        int k = i & 3;
        vec3 toLamp = uPointPosition[k].xyz - world.xyz;
        float d = length(toLamp);
        float fall = clamp(1.0 - d / uPointPosition[k].w, 0.0, 1.0);
        light += uPointColour[k] * fall * max(dot(n, toLamp / max(d, 0.001)), 0.0);
    }
    // Haze towards the sky far away, so the arena sits in its air.
    float dist = length(world.xyz - uEye);
    float haze = clamp((dist - uHaze.x) / (uHaze.y - uHaze.x), 0.0, 1.0) * uHaze.z;
    vColour = vec4(mix(aColour.rgb * light, uSky, haze), aColour.a);
}
)";

const char* const kLitFragmentShader = R"(
in vec4 vColour;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vColour;
}
)";

// The line round the bull, one strip for both its tones: its corners carry how far out they
// lie as an alpha below zero, dark while above -2, light beyond. A program of its own, so the
// lit pixels pay nothing for the split.
const char* const kLineFragmentShader = R"(
in vec4 vColour;
uniform vec3 uLineInner;
uniform vec3 uLineOuter;
layout(location = 0) out vec4 fragColour;
void main() {
    fragColour = vec4(vColour.a > -2.0 ? uLineInner : uLineOuter, 1.0);
}
)";

// The floor: lit as the rest, then the still marks over it looked up where it shows (what they
// add in rgb, what they multiply by in alpha), all baked into one picture of the frame.
const char* const kFloorFragmentShader = R"(
in vec4 vColour;
uniform sampler2D uFloorLight;
uniform ivec2 uFloorLightAt; // its pixel under the frame's first
layout(location = 0) out vec4 fragColour;
void main() {
    vec4 marks = texelFetch(uFloorLight, ivec2(gl_FragCoord.xy) + uFloorLightAt, 0);
    fragColour = vec4(vColour.rgb * marks.a + marks.rgb, vColour.a);
}
)";

// Marks on the floor (soft shadows, pools of lamp light), already placed, in their colours.
// Each is a square; its corners carry where they lie on it (-0.5..0.5, in the normal's place),
// and the disc inside fades out per pixel: full at the middle, 0.85 at 0.28, nothing at the rim.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
out vec2 vLocal;
void main() {
    vColour = aColour;
    vLocal = aNormal.xy;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragmentShader = R"(
in vec4 vColour;
in vec2 vLocal;
layout(location = 0) out vec4 fragColour;
void main() {
    float r = length(vLocal);
    float fade = r < 0.28 ? mix(1.0, 0.85, r / 0.28) : 0.85 * clamp((0.5 - r) / 0.22, 0.0, 1.0);
    fragColour = vec4(vColour.rgb, vColour.a * fade);
}
)";

// The UI's rectangles, many to a draw: each corner carries its place (clip space), its picture
// coordinate, where it is in its rectangle (0..1), its colour, the rectangle's size and corner
// radius in pixels (a radius of 0 keeps it square) and how much of it from the left is shown.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aRound; // width, height, radius, shown share
layout(location = 5) in vec2 aReference;
layout(location = 6) in vec4 aClip; // a mask's rectangle in the layout: left, bottom, right, top
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
out vec4 vRound;
out vec2 vReference;
flat out vec4 vClip;
void main() {
    vReference = aReference;
    vClip = aClip;
    vUv = aUv;
    vLocal = aLocal;
    vColour = aColour;
    vRound = aRound;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Built in four kinds, by what a run of rectangles needs: TEXTURED samples its picture (the
// others are flat colour, the most of what the UI covers), SHAPED cuts rounded corners, masks
// and a bar's fill (the others are whole rectangles). A software rasteriser pays for each of
// these on every pixel, so a plain rectangle does none of them.
const char* const kUiFragmentShader = R"(
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
in vec4 vRound;
in vec2 vReference;
flat in vec4 vClip;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
#ifdef TEXTURED
    vec4 c = vColour * texture(uTexture, vUv);
#else
    vec4 c = vColour;
#endif
#ifdef SHAPED
    if (vLocal.x > vRound.w || vReference.x < vClip.x || vReference.y < vClip.y ||
        vReference.x > vClip.z || vReference.y > vClip.w)
        discard;
    if (vRound.z > 0.0) {
        vec2 halfSize = vRound.xy * 0.5;
        vec2 q = abs((vLocal - 0.5) * vRound.xy) - (halfSize - vRound.z);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRound.z;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
#endif
    fragColour = c;
}
)";

namespace {
GLuint compile(GLenum kind, const char* defines, const char* body, const char* name, Log& log) {
    GLuint shader = gl::CreateShader(kind);
    const char* parts[3] = {kShaderHeader, defines, body};
    gl::ShaderSource(shader, 3, parts, nullptr);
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
    if (program_ && gl::loaded())
        gl::DeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexBody, const char* fragmentBody,
                          Log& log, const char* fragmentDefines) {
    GLuint vs = compile(GL_VERTEX_SHADER, "", vertexBody, name, log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentDefines, fragmentBody, name, log);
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

GLint ShaderProgram::uniform(const char* name) const {
    return gl::GetUniformLocation(program_, name);
}

} // namespace bullride::render
