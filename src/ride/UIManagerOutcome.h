#pragma once

#include "widgets/UIManagerGroup.h"

#include <string>
#include <vector>

namespace bullride {

class Engine;
class UIManagerSounds;
class UIText;

// UIManager's level outcome: the level target, the completion, the failure screen, and the
// statistics and total texts they refresh.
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

    // Settings: the counters a level target can compare, and what each requires.
    int crushedZombies = 0, redHeadZombies = 0, capedZombies = 0, nonCapedZombies = 0,
        blueShirtZombies = 0;
    int ReqCrushedZombies = 0, ReqRedHeadZombies = 0, ReqCapedZombies = 0;
    // Settings: which level target counts; the first one set wins, none set means no target.
    bool tragetISpoints = false, zombeeCoun = false, redHeadZombeeCoun = false,
         capedZombeeCoun = false, nonCapedZombeeCoun = false, blueShirtZombeeCoun = false,
         dontLetZombee = false, dontLetZombeeCapZomie = false;
    // The cash a level with a cash target requires.
    int cashNeedTocrossLevel = 50;

    // Run-time state: the cash gained through cash updates in this scene.
    int levelCash = 0;
    // The level target has been reached in this scene; it stays set.
    bool isCompleted = false;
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
    // A level scene's cash update counts towards its target, which shows its count; once the
    // target is reached the completion follows a second later, and the next level is recorded.
    void countTowardsLevelTarget(int cash);
    void Game_Over();
    void After_Time();
    void Asign_Text();
    void Refresh_Statistics_Texts();

protected:
    void exposeOperations();

    // What the outcome asks of the rest of UIManager.
    virtual UIManagerSounds& soundsGroup() = 0;
    virtual void showOnlyScreen(const std::string& name) = 0;
    virtual void updateSelectedLevel() = 0;
    // The highest build index the next-level actions load in sequence.
    virtual int levelsInSequence() const = 0;
    // Shows a level target's count against what it requires.
    virtual void showLevelTargetCount(int shown, int required) = 0;
};

// How the ride's winners reach the completion: the play clock when the ride has lasted its
// length, and the cash target a second after it is met. The scene's Level_Completed does it;
// a scene without a UIManager still ends the ride, so a ride has exactly one outcome.
void completeLevel(Engine& engine);

} // namespace bullride
