/*
 * Holds the OpenGL function pointers and fills them through the getter the shell passes in. Both
 * the definitions and the loading are expanded from the one list in the header, so they cannot
 * fall out of step.
 */
#include "render/GlFunctions.h"

namespace bullride::gl {

#define BULLRIDE_GL_DEFINE(SUFFIX, Name) PFNGL##SUFFIX##PROC Name = nullptr;
// The pointers start as null, so none may be called before load.
BULLRIDE_GL_FUNCTIONS(BULLRIDE_GL_DEFINE)
#undef BULLRIDE_GL_DEFINE

namespace {
bool loaded_ = false;
}

bool load(ProcAddressGetter getProcAddress, std::string& missing) {
    bool ok = true;
// A missing name does not stop the loading: the remaining pointers are still filled, and only the
// first missing name is reported because `ok` is already false for later ones.
#define BULLRIDE_GL_LOAD(SUFFIX, Name)                                                             \
    Name = reinterpret_cast<PFNGL##SUFFIX##PROC>(getProcAddress("gl" #Name));                      \
    if (!(Name) && ok) {                                                                           \
        ok = false;                                                                                \
        missing = "gl" #Name;                                                                      \
    }
    BULLRIDE_GL_FUNCTIONS(BULLRIDE_GL_LOAD)
#undef BULLRIDE_GL_LOAD
    loaded_ = ok;
    return ok;
}

bool loaded() {
    return loaded_;
}

} // namespace bullride::gl
