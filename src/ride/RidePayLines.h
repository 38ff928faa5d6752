#pragma once

#include "base/Event.h"
#include "engine/Component.h"

#include <string>
#include <string_view>

namespace bullride {

class GameObject;
class UIText;

// What the ride paid, on the completion card: the cash, coins and points gained in this scene,
// each the moment it is paid (a bonus on the card adds to its line). On the first completion
// in a save one line also says what each buys.
class RidePayLines : public Component {
    BULLRIDE_COMPONENT(RidePayLines)
public:
    // Settings.
    UIText* cash = nullptr;
    UIText* coins = nullptr;
    UIText* points = nullptr;
    GameObject* firstCompletionLine = nullptr;

    static constexpr const char* kWhatEachBuys = "Cash: 2nd rider, coins: bulls, points: outfits";

    void awake() override;
    void start() override;

    // "+50" for a gain of 50.
    static std::string gainText(int gain);

private:
    void paid(std::string_view balance, int gain);
    void completed();

    int cashGained_ = 0;
    int coinsGained_ = 0;
    int pointsGained_ = 0;
    bool completedBefore_ = false;
    Subscription balances_;
    Subscription completion_;
};

} // namespace bullride
