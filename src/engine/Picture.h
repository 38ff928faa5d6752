#pragma once

#include <memory>
#include <string>

namespace bullride {

// A picture an image can show. The lock tests compare pictures as objects (the same shared
// picture), except a rider page's lock label, which compares them by name. The front end
// draws a picture from its name.
struct Picture {
    std::string name;
    // A flat colour the front end uses when it has no drawing of its own for the name.
    float r = 1, g = 1, b = 1, a = 1;
};

using PictureRef = std::shared_ptr<const Picture>;

inline PictureRef makePicture(std::string name, float r = 1, float g = 1, float b = 1,
                              float a = 1) {
    return std::make_shared<const Picture>(Picture{std::move(name), r, g, b, a});
}

} // namespace bullride
