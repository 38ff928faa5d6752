/*
 * Data for a piece of text on an object: the string, its font size, colour and alignment, centred
 * by default.
 */
#pragma once

#include "engine/Colour.h"
#include "engine/Component.h"

#include <string>

namespace bullride {

enum class TextAlign { Left, Centre, Right };

class UIText : public Component {
    BULLRIDE_COMPONENT(UIText)
public:
    std::string text;
    float fontSize = 28.0f;
    Colour colour;
    TextAlign align = TextAlign::Centre;
};

} // namespace bullride
