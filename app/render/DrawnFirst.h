#pragma once

#include "widgets/UIRect.h"

#include <cstddef>
#include <vector>

namespace bullride::render {

// A model's stage among the UI's rectangles: drawn before rectangle `before`, inside `area`.
struct StageSpot {
    std::size_t before = 0;
    ScreenRect area;
};

// Which of a frame's rectangles (in drawing order, with models drawn among them) may be drawn
// ahead of all the rest, into a picture under them, and leave every pixel of the frame as it
// was: those `wanted` that touch nothing drawn before them that stays behind, neither a
// rectangle nor a stage. Where nothing else is drawn, the order makes no difference.
std::vector<bool> drawableFirst(const std::vector<bool>& wanted,
                                const std::vector<ScreenRect>& areas,
                                const std::vector<StageSpot>& stages);

} // namespace bullride::render
