/*
 * Moves a panel by easing startingPosition, the current place, towards anchoredPosition, the goal,
 * and copying it to the UI rectangle each frame. Being shown calls OpenWindow, which throws the
 * current place off screen so that the following updates bring it back in. CloseWindow only moves
 * the goal; the updates do the travelling.
 */
#include "menus/UI_SlideIn.h"

#include "base/Log.h"
#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/UIRect.h"

namespace bullride {

UI_SlideIn::UI_SlideIn() {
    expose("OpenWindow", &UI_SlideIn::OpenWindow);
    expose("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::awake() {
    rectObject = object().get<UIRect>();
    // Without a rectangle the panel stays inert: both positions keep their defaults and apply
    // tests the pointer on each call.
    if (!rectObject) {
        engine().log().warning("UI_SlideIn on " + object().name() + ": no UI rectangle to slide");
        return;
    }
    startingPosition = anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::shown() {
    OpenWindow();
}

bool UI_SlideIn::horizontal() const {
    return slideType == SlideType::FromLeft || slideType == SlideType::FromRight;
}

void UI_SlideIn::OpenWindow() {
    // The screen size is read at each opening, so a changed resolution is taken into account. With
    // a height of 1280 and y at 100, FromBottom starts at -1380 and FromTop at 1380.
    const ScreenSize screen = engine().screen();
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    // Off screen from where the panel is now; after a finished slide that is its target.
    switch (slideType) {
    case SlideType::FromBottom:
        startingPosition.y = -h - startingPosition.y;
        break;
    case SlideType::FromTop:
        startingPosition.y = startingPosition.y + h;
        break;
    case SlideType::FromLeft:
        startingPosition.x = -w - startingPosition.x;
        break;
    case SlideType::FromRight:
        startingPosition.x = startingPosition.x + w;
        break;
    }
    // Applied at once, so the panel is already off screen before the first update moves it.
    apply();
}

void UI_SlideIn::CloseWindow() {
    // Only a vertical slide animates y: a panel of a horizontal type stays where it is.
    anchoredPosition.y = 1.25f * static_cast<float>(engine().screen().height);
}

void UI_SlideIn::update(float /*dt*/) {
    // Only the axis of the slide type is eased; the other coordinate keeps its value.
    if (horizontal())
        startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
    else
        startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
    apply();
}

void UI_SlideIn::apply() {
    if (rectObject)
        rectObject->anchoredPosition = startingPosition;
}

} // namespace bullride
