#pragma once

#include "render/Image.h"

#include <glm/glm.hpp>

#include <optional>

namespace bullride::render {

// The first picture the window shows, at once, while the game gets ready behind it: the save,
// the shaders and the pipeline states the first scene draws with, the scene itself. It is the
// sunset sky's colour over the whole window, made by one plain clear of the window's buffer: a
// clear of part of it, or anything drawn, needs a shader the driver first compiles (tens of
// milliseconds on a software driver without a shader cache), while a whole clear costs what an
// empty window costs.
// Draws it into the window's buffer of `drawableSize`; the shell shows it. With `readBack` the
// picture is also read back (top row first).
std::optional<Image> drawLoadingPicture(glm::ivec2 drawableSize, bool readBack);

} // namespace bullride::render
