#pragma once

#include "render/UiLayout.h"
#include "render/UiRenderer.h"

#include <vector>

namespace bullride {
class GameObject;
} // namespace bullride

namespace bullride::render {

// A finish as the player sees the card come: the card and what sits on it rise from below the
// screen over the arena while the rider celebrates and confetti falls around it and over it.
// Drawn only: the card is shown, and answers, at the moment the rules show it.

// How far below its place the card is drawn `seconds` after it was shown, in layout units: it
// starts off the bottom of the screen and eases in, in place after kWinSlideSeconds.
constexpr float kWinSlideSeconds = 0.9f;
float winSlideOffset(float seconds);

// Moves every laid-out node under `screen` (the screen's own shade stays) down by `offset`.
void slideUnder(std::vector<UiNode>& nodes, const GameObject& screen, float offset);

// Paper confetti falling over the whole screen, the card included, `seconds` after the
// finish: thick at first, thinning out by kWinConfettiSeconds. The same at the same moment.
constexpr float kWinConfettiSeconds = 4.5f;
void confettiOverScreen(UiOverlay& overlay, float seconds);

} // namespace bullride::render
