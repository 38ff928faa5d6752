#pragma once

#include "render/GlFunctions.h"

#include <string>

namespace bullride {
class Log;
}

namespace bullride::render {

// Shader bodies are written so that OpenGL ES 3.0 accepts them too: the browser's WebGL2 only
// swaps this first line and adds the default precisions.
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
extern const char* const kFloorFragmentShader;
extern const char* const kLineFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kUiVertexShader;
extern const char* const kUiFragmentShader;

// A linked program; 0 on failure with the compiler's words in the log.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `fragmentDefines`: lines put before the fragment body (#define ...), for its variants.
    bool build(const char* name, const char* vertexBody, const char* fragmentBody, Log& log,
               const char* fragmentDefines = "");
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const;

private:
    GLuint program_ = 0;
};

} // namespace bullride::render
