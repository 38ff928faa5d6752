/*
 * Declares the OpenGL functions as pointers in namespace bullride::gl, all generated from one
 * macro list. The list is expanded once here for the declarations and twice in the source file,
 * for the definitions and for the loading, so an entry added to it is declared, defined and loaded
 * together. The renderer then calls gl::Clear and the like as if they were plain functions. load
 * has to succeed with a current context before any of those calls. Each entry gives its name
 * twice, since the preprocessor cannot turn Clear into the capitals that the pointer type needs.
 */
#pragma once

// The OpenGL 3.3 core entry points the renderer uses, loaded through the shell once a context
// is current. Only calls that OpenGL ES 3.0 also has, so a phone port swaps the loader only.
#include <GL/glcorearb.h>

#include <string>

// X(TYPE_SUFFIX, Name): PFNGL<TYPE_SUFFIX>PROC gl::Name, loaded as "gl" #Name.
#define BULLRIDE_GL_FUNCTIONS(X)                                                                   \
    X(ACTIVETEXTURE, ActiveTexture)                                                                \
    X(ATTACHSHADER, AttachShader)                                                                  \
    X(BINDBUFFER, BindBuffer)                                                                      \
    X(BINDFRAMEBUFFER, BindFramebuffer)                                                            \
    X(BINDRENDERBUFFER, BindRenderbuffer)                                                          \
    X(BINDTEXTURE, BindTexture)                                                                    \
    X(BINDVERTEXARRAY, BindVertexArray)                                                            \
    X(BLENDEQUATION, BlendEquation)                                                                \
    X(BLENDFUNC, BlendFunc)                                                                        \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)                                                        \
    X(BLITFRAMEBUFFER, BlitFramebuffer)                                                            \
    X(BUFFERDATA, BufferData)                                                                      \
    X(BUFFERSUBDATA, BufferSubData)                                                                \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                                              \
    X(CLEAR, Clear)                                                                                \
    X(CLEARCOLOR, ClearColor)                                                                      \
    X(COLORMASK, ColorMask)                                                                        \
    X(COMPILESHADER, CompileShader)                                                                \
    X(CREATEPROGRAM, CreateProgram)                                                                \
    X(CREATESHADER, CreateShader)                                                                  \
    X(CULLFACE, CullFace)                                                                          \
    X(DELETEBUFFERS, DeleteBuffers)                                                                \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                                                      \
    X(DELETEPROGRAM, DeleteProgram)                                                                \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)                                                    \
    X(DELETESHADER, DeleteShader)                                                                  \
    X(DELETETEXTURES, DeleteTextures)                                                              \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)                                                      \
    X(DEPTHFUNC, DepthFunc)                                                                        \
    X(DEPTHMASK, DepthMask)                                                                        \
    X(DISABLE, Disable)                                                                            \
    X(DRAWARRAYS, DrawArrays)                                                                      \
    X(DRAWELEMENTS, DrawElements)                                                                  \
    X(DRAWELEMENTSINSTANCED, DrawElementsInstanced)                                                \
    X(ENABLE, Enable)                                                                              \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                                            \
    X(FLUSH, Flush)                                                                                \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                                            \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                                                  \
    X(FRONTFACE, FrontFace)                                                                        \
    X(GENBUFFERS, GenBuffers)                                                                      \
    X(GENFRAMEBUFFERS, GenFramebuffers)                                                            \
    X(GENRENDERBUFFERS, GenRenderbuffers)                                                          \
    X(GENTEXTURES, GenTextures)                                                                    \
    X(GENVERTEXARRAYS, GenVertexArrays)                                                            \
    X(GETERROR, GetError)                                                                          \
    X(GETINTEGERV, GetIntegerv)                                                                    \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)                                                        \
    X(GETPROGRAMIV, GetProgramiv)                                                                  \
    X(GETSHADERINFOLOG, GetShaderInfoLog)                                                          \
    X(GETSHADERIV, GetShaderiv)                                                                    \
    X(GETSTRING, GetString)                                                                        \
    X(GETUNIFORMLOCATION, GetUniformLocation)                                                      \
    X(LINKPROGRAM, LinkProgram)                                                                    \
    X(PIXELSTOREI, PixelStorei)                                                                    \
    X(POLYGONOFFSET, PolygonOffset)                                                                \
    X(READPIXELS, ReadPixels)                                                                      \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)                                                    \
    X(RENDERBUFFERSTORAGEMULTISAMPLE, RenderbufferStorageMultisample)                              \
    X(SCISSOR, Scissor)                                                                            \
    X(SHADERSOURCE, ShaderSource)                                                                  \
    X(TEXIMAGE2D, TexImage2D)                                                                      \
    X(TEXPARAMETERI, TexParameteri)                                                                \
    X(TEXSUBIMAGE2D, TexSubImage2D)                                                                \
    X(UNIFORM1F, Uniform1f)                                                                        \
    X(UNIFORM1I, Uniform1i)                                                                        \
    X(UNIFORM2I, Uniform2i)                                                                        \
    X(UNIFORM3FV, Uniform3fv)                                                                      \
    X(UNIFORM4FV, Uniform4fv)                                                                      \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv)                                                          \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)                                                          \
    X(USEPROGRAM, UseProgram)                                                                      \
    X(VERTEXATTRIBDIVISOR, VertexAttribDivisor)                                                    \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)                                                    \
    X(VIEWPORT, Viewport)

namespace bullride::gl {

// X(CLEAR, Clear) becomes `extern PFNGLCLEARPROC Clear;`, with the type taken from glcorearb.h.
// The first argument must match the capitals between PFNGL and PROC in that header, or the
// declaration does not compile. The second must be the exact function name without its gl prefix,
// because the loader builds the looked-up string from it: a misspelling there still compiles and
// shows up only when load reports the name as missing.
#define BULLRIDE_GL_DECLARE(SUFFIX, Name) extern PFNGL##SUFFIX##PROC Name;
// These are declarations only; the storage is in the source file, so the translation units that
// include this header share one set of pointers, and a single load serves them all. The namespace
// keeps names as common as Enable, Flush or Viewport apart from others in the program. The helper
// macro is removed right after use, while the list itself stays defined because the source file
// expands it again.
BULLRIDE_GL_FUNCTIONS(BULLRIDE_GL_DECLARE)
#undef BULLRIDE_GL_DECLARE

// The shell's way to find an entry point of the current context (SDL_GL_GetProcAddress,
// emscripten_webgl_get_proc_address).
using ProcAddressGetter = void* (*)(const char* name);

// Loads every entry point from the current context; false with the first missing name.
bool load(ProcAddressGetter getProcAddress, std::string& missing);
// True once the last load found the whole list, false before the first load and after one that
// missed a name, even though other pointers may then be set. Clean-up code such as
// FloorLight::release asks this first, so that an object destroyed before OpenGL was loaded does
// not call through a null pointer. It tells of the last load only, not of whether a context is
// current now.
bool loaded();

} // namespace bullride::gl
