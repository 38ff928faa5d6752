#pragma once

#include "platform/Component.h"

#include <glm/glm.hpp>

namespace bullride {

// Keeps a leg's hoof on the floor while the body above it rises and drops: every frame the leg
// hangs from its hip (a point in the parent's space) straight down the parent's vertical and is
// stretched or squashed so its bottom meets the floor. The leg's mesh is `restLength` tall at
// scale 1 and centred on the object.
class GroundedLeg : public Component {
    BULLRIDE_COMPONENT(GroundedLeg)
public:
    glm::vec3 hip{0.0f};
    float restLength = 1.0f;
    float floorHeight = 0.0f;
    // A hoof pushed this far into the floor hides the seam where a tilted leg meets it.
    float sinkIntoFloor = 0.02f;
    float minLength = 0.1f;
    float maxLength = 3.0f;

    void start() override;
    void lateUpdate(float dt) override;

    // Places the leg for where its parent is now.
    void fit();
    // The leg's length along the parent's vertical after the last fit.
    float length() const { return length_; }

private:
    float length_ = 1.0f;
};

} // namespace bullride
