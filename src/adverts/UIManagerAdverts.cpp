/*
 * Runs the offers that trade a rewarded video for an energy bar, a free retry or cash, from
 * opening the offer to paying it. A request sets the flags of AdsCallerManager or hands it a cash
 * offer, then returns without waiting for the video. When the video has been watched, that
 * component calls back into Give_FreeEnergy, RestartWithOutLoasingEnergy or payCashVideo; an
 * unpaid end arrives at videoNotWatched. Screens, texts and buttons belong to the sibling groups,
 * which these methods update after paying.
 */
#include "adverts/UIManagerAdverts.h"

#include "adverts/AdsCallerManager.h"
#include "base/Log.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/OfferScreens.h"
#include "menus/UIManagerScreens.h"
#include "menus/UIManagerSelection.h"
#include "menus/UIManagerSettings.h"
#include "ride/UIManagerOutcome.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIText.h"

namespace bullride {

namespace {
// Rewarded bars stop at the energy component's totalEne; a scene without one bounds them as a
// new one would.
constexpr int kDefaultRewardBound = 9;

// Null means that no scene holds an advert component; the offer's name is only for the log, and
// callers drop the request.
AdsCallerManager* adverts(Engine& engine, const char* offer) {
    AdsCallerManager* ads = AdsCallerManager::Instance(engine);
    if (!ads)
        engine.log().warning(std::string(offer) + ": no advert component; no video");
    return ads;
}

int rewardBound() {
    const TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance();
    return energy ? energy->totalEne : kDefaultRewardBound;
}

// The scene's stock, or one bounded as a new energy component would bound it.
EnergyStock stockOf(Engine& engine) {
    if (TimeSpanEnergyBars* energy = TimeSpanEnergyBars::Instance())
        return energy->stock();
    return EnergyStock(engine, {kDefaultRewardBound, kDefaultRewardBound});
}
} // namespace

// payCashVideo and videoNotWatched are not registered by name; AdsCallerManager calls them
// directly.
void UIManagerAdverts::exposeOperations() {
    expose("Show_WatchVideerGetEnergy", &UIManagerAdverts::Show_WatchVideerGetEnergy);
    expose("Hide_WatchVideerGetEnergy", &UIManagerAdverts::Hide_WatchVideerGetEnergy);
    expose("GetFreeEnergy", &UIManagerAdverts::GetFreeEnergy);
    expose("Give_FreeEnergy", &UIManagerAdverts::Give_FreeEnergy);
    expose("RewardOnVideo", &UIManagerAdverts::RewardOnVideo);
    expose("GetEnergyOnce", &UIManagerAdverts::GetEnergyOnce);
    expose("RestartWithOutLoasingEnergy", &UIManagerAdverts::RestartWithOutLoasingEnergy);
    expose("Show_WatchVideo_Screen", &UIManagerAdverts::Show_WatchVideo_Screen);
    expose("Hide_WatchVideo_Screen", &UIManagerAdverts::Hide_WatchVideo_Screen);
    expose("Watch_Video_For_Cash", &UIManagerAdverts::Watch_Video_For_Cash);
    expose("Reward_On_Video", &UIManagerAdverts::Reward_On_Video);
    expose("GetCash_Btn", &UIManagerAdverts::GetCash_Btn);
    expose("Hide_GetCash", &UIManagerAdverts::Hide_GetCash);
    expose("Choose_Cash_Offer", &UIManagerAdverts::Choose_Cash_Offer);
    expose("Confirm_Cash_Video", &UIManagerAdverts::Confirm_Cash_Video);
    expose("Update_Cash_OnVadio", &UIManagerAdverts::Update_Cash_OnVadio);
    expose("Get_Cash_OnVideo", &UIManagerAdverts::Get_Cash_OnVideo);
}

// --- the free energy bar ---

void UIManagerAdverts::Show_WatchVideerGetEnergy() {
    screensGroup().Show_Only_Menu("WatchVideoToGetFreeEnergy");
}

void UIManagerAdverts::Hide_WatchVideerGetEnergy() {
    showEnvironmentChoice();
}

// The locks are updated before the screen is switched, so the choice does not open on their
// earlier state.
void UIManagerAdverts::showEnvironmentChoice() {
    selectionGroup().Update_Lock_Scenes();
    screensGroup().Show_Only_Menu("EnvSelection");
}

void UIManagerAdverts::GetFreeEnergy() {
    AdsCallerManager* ads = adverts(engine(), "GetFreeEnergy");
    if (!ads)
        return;
    // Both flags are written because they keep their values from the previous offer.
    ads->getFreeEnergy = true;
    ads->restartWithOutlLoseEnergy = false;
    ads->RewardedAdShowMultiple();
}

// When reward returns false the statistics texts are left alone, but in the menu scene the
// environment choice still opens.
void UIManagerAdverts::Give_FreeEnergy() {
    // The energy displays follow the stock; the statistics texts are refreshed here.
    if (stockOf(engine()).reward(1, rewardBound()))
        outcomeGroup().Refresh_Statistics_Texts();
    // The bar counts everywhere; the environment choice is the menu's. A video that ended
    // after the player left the menu leaves the screen as it is.
    if (engine().activeSceneIndex() == kMenuScene)
        showEnvironmentChoice();
}

// Adds the bar under the same bound as Give_FreeEnergy, but refreshes no texts and switches no
// screen.
void UIManagerAdverts::RewardOnVideo() {
    stockOf(engine()).reward(1, rewardBound());
}

// --- the video-paid retry ---

void UIManagerAdverts::GetEnergyOnce() {
    // The mark is set when the retry is paid, not when it is asked for, so a skipped or failed
    // video leaves the offer open.
    if (gotEnergyOnce)
        return;
    AdsCallerManager* ads = adverts(engine(), "GetEnergyOnce");
    if (!ads)
        return;
    // Has to be false: Reward_Player tests this flag first and would hand out a bar instead of
    // restarting the level.
    ads->getFreeEnergy = false;
    ads->restartWithOutlLoseEnergy = true;
    ads->RewardedAdShowMultiple();
}

void UIManagerAdverts::RestartWithOutLoasingEnergy() {
    const int b = engine().activeSceneIndex();
    // A retry means something in a level scene only: a video that ended after the player went
    // to the menu or the tutorial loads nothing and uses up nothing.
    if (!isLevelScene(b)) {
        engine().log().info("RestartWithOutLoasingEnergy: scene " + std::to_string(b) +
                            " has no level to restart; nothing loaded");
        return;
    }
    // Set only past the scene check, so a reward that arrives outside a level does not use up the
    // one retry.
    gotEnergyOnce = true;
    // The free path: no energy bar is charged.
    selectionGroup().loadFree(b, UIManagerSelection::SceneLoad::InBackground);
    // The load runs in the background, so this scene's button can still be on screen and is
    // disabled to match gotEnergyOnce.
    setInteractable(screensGroup().videoEnergyBtn, false);
}

// --- the cash offers ---

void UIManagerAdverts::setOfferShown(std::size_t position, bool shown) {
    setShown(elementAt(screensGroup().allScreens, static_cast<long long>(position)), shown);
}

void UIManagerAdverts::Show_WatchVideo_Screen() {
    setOfferShown(kWatchVideoOfferPosition, true);
}

void UIManagerAdverts::Hide_WatchVideo_Screen() {
    setOfferShown(kWatchVideoOfferPosition, false);
}

void UIManagerAdverts::Watch_Video_For_Cash(int reward) {
    // The result is not used: if no video can be shown, the offer screen simply stays open, as it
    // is hidden by the payment or by its own hide operation.
    if (AdsCallerManager* ads = adverts(engine(), "Watch_Video_For_Cash"))
        ads->showVideoForCash({CashVideoOffer::Pays::CashOnly, reward});
}

void UIManagerAdverts::Reward_On_Video(int reward) {
    wallet::add(engine(), keys::Cash, reward);
    // The reward is already in the wallet, so 0 is passed here. For a reward of 500, wallet::add
    // takes 500 and Update_Cash takes 0; passing 500 again would count it twice.
    settingsGroup().Update_Cash(0);
    Hide_WatchVideo_Screen();
    setShown(bonusCashBtn, false);
}

void UIManagerAdverts::GetCash_Btn() {
    setOfferShown(kGetCashOfferPosition, true);
}

void UIManagerAdverts::Hide_GetCash() {
    setOfferShown(kGetCashOfferPosition, false);
}

void UIManagerAdverts::Choose_Cash_Offer(int cash) {
    // Kept for Confirm_Cash_Video, and stored even when there is no text to show it. Choosing 500
    // makes the question end in "to get 500 cash?".
    chosenCash = cash;
    if (cashOfferText)
        cashOfferText->text =
            "Watch a short video to the end\nto get " + std::to_string(cash) + " cash?";
    screensGroup().Show_VideoConfirmationMenu();
}

void UIManagerAdverts::Confirm_Cash_Video() {
    // The amount is copied into the offer, so choosing another one later does not change what a
    // video already shown will pay.
    if (AdsCallerManager* ads = adverts(engine(), "Confirm_Cash_Video"))
        ads->showVideoForCash({CashVideoOffer::Pays::CashAndScore, chosenCash});
}

void UIManagerAdverts::Update_Cash_OnVadio(int cash) {
    // Here the full amount goes through Update_Cash, with no wallet::add beside it as in
    // Reward_On_Video.
    settingsGroup().Update_Cash(cash);
    Hide_GetCash();
    setShown(getCashOfferBtn, false);
}

void UIManagerAdverts::Get_Cash_OnVideo() {}

// Runs after the video, on the UIManagerAdverts current at that moment. Only the CashAndScore
// offer was asked through the confirmation menu, so only that path closes it.
void UIManagerAdverts::payCashVideo(const CashVideoOffer& offer) {
    if (offer.pays == CashVideoOffer::Pays::CashOnly) {
        Reward_On_Video(offer.amount);
        return;
    }
    screensGroup().Hide_VideoConfirmationMenu();
    Update_Cash_OnVadio(offer.amount);
}

// Called for any video that ends unpaid, energy and retry videos included, so the confirmation
// menu may be missing or closed already; it is hidden only if it is active.
void UIManagerAdverts::videoNotWatched() {
    if (const GameObject* asking = screensGroup().adConfirmationMenu;
        asking && asking->activeSelf())
        screensGroup().Hide_VideoConfirmationMenu();
}

} // namespace bullride
