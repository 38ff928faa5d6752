#pragma once

#include "menus/UIManagerGroup.h"

#include <vector>

namespace bullride {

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

    // The completion: pays the reward, opens the next level, marks this one completed and
    // shows "LevelCompleted". Neither argument changes what it does.
    void Level_Completed(bool isLastBull, int unlockEnvNo);
    void Game_Over();
    void After_Time();
    void Asign_Text();
    void Refresh_Statistics_Texts();

protected:
    void exposeOperations();
};

} // namespace bullride
