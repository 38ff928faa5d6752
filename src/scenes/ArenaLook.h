#pragma once

#include "platform/Colour.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace bullride {

// What sets one arena apart: palette, light and props.
struct ArenaLook {
    std::string name;
    Colour sky, ambient, light;
    glm::vec3 lightDirection;
    Colour ground, fence, stands, banner;
    std::array<Colour, 4> shirts;
    std::string music; // background music clip
};

const ArenaLook& arenaLook(int arena);

} // namespace bullride
