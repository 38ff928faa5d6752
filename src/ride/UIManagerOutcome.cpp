/*
 * Settles the end of a level in the save and on the screens. A win reaches Level_Completed()
 * through completeLevel(), either from the ride timer or from a reached level target; it opens the
 * next level, pays the reward and then announces the result. A loss arrives from
 * GameManager::Game_Over, which has already stored the new counts, and shows its menu after a
 * delay. The text methods mostly read the store, so they have to run after the writes they are
 * meant to show.
 */
#include "ride/UIManagerOutcome.h"

#include "base/Log.h"
#include "energy/EnergyStock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "ride/RideEvents.h"
#include "ride/UIManagerSounds.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"

#include <string>

namespace bullride {

void UIManagerOutcome::exposeOperations() {
    // The arguments change nothing, so a call by name may leave them out.
    const Operation withArgs = makeOperation(this, &UIManagerOutcome::Level_Completed);
    expose("Level_Completed", [this, withArgs](const std::vector<std::string>& args) {
        if (args.empty()) {
            Level_Completed(false, 0);
            return std::string();
        }
        return withArgs(args);
    });
    expose("Game_Over", &UIManagerOutcome::Game_Over);
    // Game_Over() schedules this operation by its name, so the two strings must stay the same.
    expose("After_Time", &UIManagerOutcome::After_Time);
    expose("Asign_Text", &UIManagerOutcome::Asign_Text);
    expose("Refresh_Statistics_Texts", &UIManagerOutcome::Refresh_Statistics_Texts);
}

void UIManagerOutcome::Level_Completed(bool /*isLastBull*/, int /*unlockEnvNo*/) {
    Engine& e = engine();
    KeyValueStore& store = e.store();
    const int b = e.activeSceneIndex();

    // The level of scene b is number b - 1; only a first completion of the highest open level
    // opens one more, and never more than one.
    const int n = keys::read(store, keys::LevelNo);
    // Scene 3 is level 2: with LevelNo at 2 it rises to 3, while with LevelNo at 5 a replay
    // changes nothing.
    if (b - 1 >= n)
        store.setInt(keys::LevelNo, n + 1);
    updateSelectedLevel();
    wallet::add(e, keys::Cash, rewardOfbull);
    // The reward is also earned in "Coins", the balance the bull shop spends.
    wallet::add(e, keys::Coins, rewardOfbull);
    // Saved before the texts are refreshed and the event goes out, so whoever listens finds the
    // level already marked.
    store.setInt(keys::isCompleted(b), 1);
    Refresh_Statistics_Texts();
    // Stops TimeController from completing the level again on its next update.
    GameManager::gameStart = false;
    showOnlyScreen("LevelCompleted");
    e.events().publish(RideCompleted{e.scaledTime()});
}

void UIManagerOutcome::countTowardsLevelTarget(int cash) {
    Engine& e = engine();
    KeyValueStore& store = e.store();
    const int b = e.activeSceneIndex();
    // Saturates, so a huge gain cannot wrap round to a negative sum and miss the target.
    levelCash = saturatingAdd(levelCash, cash);

    // The first target flag that is set decides what counts.
    struct Target {
        bool set;
        int shown;
        int required;
    };
    // Row order is priority: if several flags are set, the topmost row counts and the others are
    // not looked at, even if their targets are reached.
    const Target targets[] = {
        {tragetISpoints, levelCash, cashNeedTocrossLevel},
        {zombeeCoun, crushedZombies, ReqCrushedZombies},
        {redHeadZombeeCoun, redHeadZombies, ReqRedHeadZombies},
        {capedZombeeCoun, capedZombies, ReqCapedZombies},
        {dontLetZombee, crushedZombies, ReqCrushedZombies},
        {nonCapedZombeeCoun, nonCapedZombies, ReqCapedZombies},
        {blueShirtZombeeCoun, blueShirtZombies, ReqCapedZombies},
        {dontLetZombeeCapZomie, capedZombies, ReqCrushedZombies},
    };
    for (const Target& t : targets) {
        if (!t.set)
            continue;
        // Shown on every update, reached or not, so the player sees the progress.
        showLevelTargetCount(t.shown, t.required);
        if (t.shown >= t.required)
            isCompleted = true;
        break;
    }

    // Once reached, every later cash update in this scene completes again.
    if (!isCompleted)
        return;
    const int maxLevels = levelsInSequence();
    // Once the whole sequence has been completed, a random level is picked to load. The test reads
    // the count before it is raised below: with 10 levels, the completion that makes it 10 picks
    // nothing and the next one does. The second condition keeps the random range from being empty.
    if (keys::read(store, keys::Completed_Levels) >= maxLevels && maxLevels >= 1)
        store.setInt(keys::LoadedLevel, e.random().rangeInclusive(1, maxLevels));
    soundsGroup().Pause_BackGround();
    soundsGroup().Play_Completed();
    // Only the completion itself waits; the counters below are saved at once. It goes through
    // completeLevel(), so it still ends the level if the screens are gone by then.
    e.scheduler().after(
        owner(), 1.0, [this] { completeLevel(engine()); }, "Level_Completed");
    keys::add(store, keys::Completed_Levels, 1);
    store.setInt(keys::PlayingLevel, saturatingAdd(b, 1));
}

void completeLevel(Engine& engine) {
    // The way in for code that cannot be sure the scene has these screens. Without them the ride
    // still ends and is announced, but no reward is paid and no progress is saved.
    if (UIManagerOutcome* outcome = UIManagerOutcome::Instance()) {
        outcome->Level_Completed(false, 0);
        return;
    }
    // Without the screens nothing else would lower the flag, and the level would complete again
    // every frame.
    engine.log().warning("Ride complete but the scene has no UIManager");
    GameManager::gameStart = false;
    engine.events().publish(RideCompleted{engine.scaledTime()});
}

void UIManagerOutcome::Game_Over() {
    // GameManager::Game_Over stores the falls and points before it calls this, so the texts
    // already include the ride just lost.
    Refresh_Statistics_Texts();
    Asign_Text();
    // Late enough for the throw to be seen first.
    engine().scheduler().invoke(owner(), "After_Time", 4.0);
}

void UIManagerOutcome::After_Time() {
    showOnlyScreen("GameOverMenu");
    engine().log().info("Over");
}

void UIManagerOutcome::Refresh_Statistics_Texts() {
    Engine& e = engine();
    const KeyValueStore& store = e.store();
    const int b = e.activeSceneIndex();

    const int t = store.getInt(keys::timePlayed(b), keys::compositeMissing);
    // This is a count of falls, raised by GameManager::Game_Over, although its text reads "Time
    // Played". The points are play time divided by falls: 40 counted over 4 falls gives 10.
    const int n = store.getInt(keys::timesLevelPlayed(b), keys::compositeMissing);
    const int p = store.getInt(keys::points(b), keys::compositeMissing);
    writeTexts(timeSpendToCompleteTxt, "Time Spend " + std::to_string(t));
    writeTexts(pointsTxt, "Total Points " + std::to_string(p));
    writeTexts(timesPlayedTxt, "Time Played " + std::to_string(n));

    const std::string cash = std::to_string(keys::read(store, keys::Cash));
    writeTexts(cashtext, showCashText ? "cash " + cash : cash);
    // Remembered so that showCash() keeps the form last written here, even if showCashText changes
    // in between.
    cashTextPrefixed = showCashText;

    if (b != kMenuScene)
        if (const Bull* bull = Bull::Instance())
            writeTexts(cashEarnedTxt, "Cash Earned " + std::to_string(bull->reward));

    if (showCashText)
        writeTexts(energyText,
                   "Energies left  " + std::to_string(EnergyStock::peek(e, keys::EnergyBarsShown)));
}

// Shows the amount it is given without reading the store, so the caller must pass the full
// balance, not the gain.
void UIManagerOutcome::showCash(int cash) {
    const std::string c = std::to_string(cash);
    writeTexts(cashtext, cashTextPrefixed ? "cash " + c : c);
    writeTexts(totalCash, c);
}

void UIManagerOutcome::showScore(int score) {
    writeTexts(scoreTxt, std::to_string(score));
}

void UIManagerOutcome::showEnergy(int count) {
    // The same condition as in Refresh_Statistics_Texts(), so the two agree on when the energy
    // line is written.
    if (showCashText)
        writeTexts(energyText, "Energies left  " + std::to_string(count));
}

void UIManagerOutcome::Asign_Text() {
    const KeyValueStore& store = engine().store();
    writeTexts(totalCash, std::to_string(keys::read(store, keys::Cash)));
    writeTexts(scoreTxt, std::to_string(keys::read(store, keys::Score)));
    // Comes from memory, not the save: it is the cash counted towards this level's target.
    writeTexts(levelScoreTxt, std::to_string(levelCash));
}

} // namespace bullride
