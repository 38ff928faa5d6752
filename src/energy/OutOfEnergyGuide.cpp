/*
 * Each late update asks the scene's energy component whether a bar is left, then dims or lights
 * the charged buttons and shows or hides the card's line to match. Nothing is remembered between
 * frames, so a returned bar undoes it all in the next pass. The two texts are written only while
 * the stock is empty.
 */
#include "energy/OutOfEnergyGuide.h"

#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"

#include <cstdio>

namespace bullride {

namespace {

void write(UIText* text, const std::string& value) {
    // Most frames say the same again: leave the text alone then.
    if (text && text->text != value)
        text->text = value;
}

bool usable(const GameObject* button) {
    if (!button || !button->activeInHierarchy())
        return false;
    const UIButton* b = button->get<UIButton>();
    return b && b->interactable;
}

} // namespace

std::string OutOfEnergyGuide::clockText(int minutes, int seconds) {
    char text[24];
    // Negative parts count as 0 and seconds take two digits, so 0 and 7 give "0:07". Even two
    // ten-digit numbers with the colon and terminator need 22 of the 24 bytes.
    std::snprintf(text, sizeof text, "%d:%02d", minutes < 0 ? 0 : minutes,
                  seconds < 0 ? 0 : seconds);
    return text;
}

std::string OutOfEnergyGuide::howToGoOn(bool videoRetryUsable, const std::string& nextBarIn) {
    const std::string first = "No energy left - next bar in " + nextBarIn + "\n";
    return first + (videoRetryUsable ? "Watch the video to retry free, or go Home"
                                     : "Go Home, or wait here for the bar");
}

bool OutOfEnergyGuide::cardShown() const {
    for (const GameObject* card : cards)
        if (card && card->activeInHierarchy())
            return true;
    return false;
}

void OutOfEnergyGuide::lateUpdate(float /*dt*/) {
    TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance();
    // Without an energy component this is false: the buttons stay lit and the line hidden.
    const bool empty = energy && !energy->hasBarToCharge();
    for (GameObject* button : chargedButtons)
        if (UIButton* b = button ? button->get<UIButton>() : nullptr)
            b->dimmed = empty;
    const bool guide = empty && cardShown();
    setShown(line, guide);
    // Past this return energy cannot be null, since empty is true only with a component.
    if (!empty)
        return;
    const std::string nextBarIn = energy->nextBarIn();
    write(noticeText, "No energy left!\nNext bar in " + nextBarIn);
    if (guide)
        write(lineText, howToGoOn(usable(videoRetry), nextBarIn));
}

} // namespace bullride
