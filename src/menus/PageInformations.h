#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace bullride {

class GameObject;

// A selection page's lock label and information texts. Every frame the label follows the
// page's picture: on a rider page it shows exactly while the picture is the rider lock (by
// name); on any other page it hides once the picture is no lock, and nothing shows it again.
class PageInformations : public Component {
    BULLRIDE_COMPONENT(PageInformations)
public:
    bool isChar = false;
    GameObject* text = nullptr;
    bool isTexted = false;
    // The page's information texts, copied by the page scroller while this page is on show.
    std::vector<std::string> stings;

    void start() override;
    void update(float dt) override;
};

} // namespace bullride
