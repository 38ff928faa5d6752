#pragma once

#include "engine/Colour.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace bullride {

// What sets one arena apart: palette, light, where the camera stands, and (in ArenaBuilder)
// its own ring, stands and props.
struct ArenaLook {
    std::string name;
    Colour sky, ambient, light;
    glm::vec3 lightDirection;
    Colour ground, ring, fence, stands, banner;
    std::array<Colour, 4> shirts;
    std::string music; // background music clip
    glm::vec3 cameraPosition;
    float cameraPitch; // degrees, down is negative
    float fieldOfView;
};

const ArenaLook& arenaLook(int arena);

} // namespace bullride
