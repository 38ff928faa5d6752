#pragma once

#include "menus/UIManagerGroup.h"

#include <vector>

namespace bullride {

class Engine;
class UIText;

// UIManager's level outcome: the completion, the failure screen, and the statistics and total
// texts they refresh.
class UIManagerOutcome : public UIManagerGroup<UIManagerOutcome> {
public:
    // Settings. Every text list may be empty.
    std::vector<UIText*> cashEarnedTxt;
    std::vector<UIText*> energyText;
    // Cash texts get the word "cash " before the number, and the energy texts are filled.
    bool showCashText = true;
    // The cash a completion pays; the bull copies its reward here.
    int rewardOfbull = 0;
    std::vector<UIText*> cashtext;
    std::vector<UIText*> timeSpendToCompleteTxt;
    std::vector<UIText*> timesPlayedTxt;
    std::vector<UIText*> pointsTxt;
    std::vector<UIText*> scoreTxt;
    std::vector<UIText*> totalCash;
    std::vector<UIText*> levelScoreTxt;

    // Run-time state: the cash gained through cash updates in this scene.
    int levelCash = 0;
    // The cash texts were last written with "cash " before the number.
    bool cashTextPrefixed = false;

    // Every display of a balance takes its new value (see UIManager's balance follower).
    void showCash(int cash);
    void showScore(int score);
    void showEnergy(int count);

    // The level completion, the one home of that rule: pays the reward (in "Cash" and in
    // "Coins"), opens the next level,
    // points the saved selection at it, marks this one completed, ends the ride and shows
    // "LevelCompleted". Neither argument changes what it does.
    void Level_Completed(bool isLastBull, int unlockEnvNo);
    void Game_Over();
    void After_Time();
    void Asign_Text();
    void Refresh_Statistics_Texts();

protected:
    void exposeOperations();
};

// How the ride's winners reach the completion: the play clock when the ride has lasted its
// length, and the cash target a second after it is met. The scene's Level_Completed does it;
// a scene without a UIManager still ends the ride, so a ride has exactly one outcome.
void completeLevel(Engine& engine);

} // namespace bullride
