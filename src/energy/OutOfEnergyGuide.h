#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace bullride {

class GameObject;
class UIText;

// An outcome card with no bar left for its charged buttons: they look disabled (a tap still
// gets the notice), the notice tells the time to the next bar, and a line on the card says how
// to go on. Nothing starts by itself when a bar comes back: the buttons only light up again.
class OutOfEnergyGuide : public Component {
    BULLRIDE_COMPONENT(OutOfEnergyGuide)
public:
    // Settings.
    std::vector<GameObject*> cards;          // the outcome screens it speaks for
    std::vector<GameObject*> chargedButtons; // Next, Retry: each costs a bar
    GameObject* videoRetry = nullptr;        // the free retry, usable until it is spent
    GameObject* line = nullptr;              // shown over the cards while no bar is left
    UIText* lineText = nullptr;
    UIText* noticeText = nullptr; // the refusal notice's text

    void lateUpdate(float dt) override;

    // "0:42": minutes and seconds to the next bar.
    static std::string clockText(int minutes, int seconds);
    // What the card says with no bar left; the free retry first while it can be used.
    static std::string howToGoOn(bool videoRetryUsable, const std::string& nextBarIn);

private:
    bool cardShown() const;
};

} // namespace bullride
