#pragma once

#include "engine/Component.h"

#include <glm/glm.hpp>

namespace bullride {

class UIRect;

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

// Slides a panel in from one edge each time it is shown, and up past the top on CloseWindow.
// Each frame covers a fixed share of the remaining way (the smooth curve of `smooth`), so the
// slide eases in geometrically with no fixed duration; `smooth` 0 leaves the panel off screen.
class UI_SlideIn : public Component {
    BULLRIDE_COMPONENT(UI_SlideIn)
public:
    UI_SlideIn();

    SlideType slideType = SlideType::FromBottom;
    UIRect* rectObject = nullptr;
    // Where the slide ends: the panel's laid-out position, until CloseWindow raises it.
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Where the panel is now.
    glm::vec2 startingPosition{0.0f, 0.0f};
    float smooth = 0.0f;

    void OpenWindow();
    void CloseWindow();

    void awake() override;
    void shown() override;
    void update(float dt) override;

private:
    bool horizontal() const;
    void apply();
};

} // namespace bullride
