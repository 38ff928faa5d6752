#pragma once

#include "engine/Component.h"

namespace bullride {

class UIImage;

// Shows on its own image the picture `source` shows: a second look at one piece of UI (a
// level's tile showing the lock of the level's page). It follows at the end of every frame.
class PictureFollower : public Component {
    BULLRIDE_COMPONENT(PictureFollower)
public:
    UIImage* source = nullptr;

    void start() override { follow(); }
    void lateUpdate(float /*dt*/) override { follow(); }

private:
    void follow();
};

} // namespace bullride
