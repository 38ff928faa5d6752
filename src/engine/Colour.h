/*
 * A colour of four float channels, opaque white by default.
 */
#pragma once

namespace bullride {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

} // namespace bullride
