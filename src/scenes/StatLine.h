#pragma once

#include "engine/Component.h"

#include <string>

namespace bullride {

class UIText;

// A labelled number on a screen: shows the number at the end of another text (one the rules
// write with their own wording, kept hidden) as "<number><unit>", so a row reads "Falls 1"
// or "Time on the bull 3 s" with the value the rules wrote.
class StatLine : public Component {
    BULLRIDE_COMPONENT(StatLine)
public:
    const UIText* source = nullptr;
    UIText* value = nullptr;
    std::string unit;

    void update(float dt) override;
    // The trailing whole number of a text ("Time Spend 12" gives "12"); empty when none.
    static std::string trailingNumber(const std::string& text);
};

// The ride's length against what was ridden: while the ride is live it follows the play
// clock; when the ride ends (a fall or the finish) it writes "You rode 3.7 s of 15 s" into
// its texts and keeps them so.
class RideLengthLine : public Component {
    BULLRIDE_COMPONENT(RideLengthLine)
public:
    UIText* onFall = nullptr;
    UIText* onFinish = nullptr;

    void update(float dt) override;
    static std::string describe(float ridden, float length);

private:
    bool wasLive_ = false;
    float ridden_ = 0.0f;
};

} // namespace bullride
