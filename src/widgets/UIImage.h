#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"
#include "engine/Picture.h"

namespace bullride {

// A picture on screen with a colour and a fill amount (a bar's value), clamped to 0..1.
class UIImage : public Component {
    BULLRIDE_COMPONENT(UIImage)
public:
    PictureRef picture;
    Colour colour;
    // Horizontal fill from the left, as bars are drawn.
    bool filled = false;

    float fillAmount() const { return fill_; }
    void setFillAmount(float f);
    std::string pictureName() const { return picture ? picture->name : std::string(); }

private:
    float fill_ = 1.0f;
};

} // namespace bullride
