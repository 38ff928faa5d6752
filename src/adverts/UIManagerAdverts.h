#pragma once

#include "widgets/UIManagerGroup.h"

#include <cstddef>

namespace bullride {

struct CashVideoOffer;
class GameObject;
class UIManagerOutcome;
class UIManagerScreens;
class UIManagerSelection;
class UIManagerSettings;
class UIText;

// UIManager's rewarded-video offers and what they pay: a free energy bar in the menu when a
// ride was refused for lack of energy, a free retry of a level from its failure screen once
// between two visits to the menu, and the two cash offers: the watch-video offer (position 4 of
// allScreens) and the get-cash offer (position 7), which ask before their video. Every offer
// pays only for a video watched to the end, on the scene that is current when it ends.
class UIManagerAdverts : public UIManagerGroup<UIManagerAdverts> {
public:
    // True once a video-paid retry has been used; cleared when the menu starts. One value per
    // process.
    static inline bool gotEnergyOnce = false;

    // Setting: the confirmation's question, which names the amount asked about.
    UIText* cashOfferText = nullptr;
    // Settings of a level's completion card: the buttons that open its two cash offers. Each
    // pays once a card: once its video has paid, its button goes. Without them (the menu's
    // offers) an offer can be taken again.
    GameObject* bonusCashBtn = nullptr;
    GameObject* getCashOfferBtn = nullptr;

    // Run-time state: the amount of the get-cash button last pressed, which the confirmation's
    // video pays.
    int chosenCash = 0;

    // The free energy bar.
    void Show_WatchVideerGetEnergy();
    void Hide_WatchVideerGetEnergy();
    void GetFreeEnergy();
    void Give_FreeEnergy();
    void RewardOnVideo();
    // The video-paid retry.
    void GetEnergyOnce();
    void RestartWithOutLoasingEnergy();
    // The watch-video offer.
    void Show_WatchVideo_Screen();
    void Hide_WatchVideo_Screen();
    void Watch_Video_For_Cash(int reward);
    void Reward_On_Video(int reward);
    // The get-cash offer: a button chooses its amount and asks for a video first.
    void GetCash_Btn();
    void Hide_GetCash();
    void Choose_Cash_Offer(int cash);
    void Confirm_Cash_Video();
    void Update_Cash_OnVadio(int cash);
    void Get_Cash_OnVideo();

    // Called by the advert component when a cash offer's video was watched to the end.
    void payCashVideo(const CashVideoOffer& offer);
    // Called by it when a video ended unpaid: the offer screen is left as it was before it.
    void videoNotWatched();

protected:
    void exposeOperations();

    // What the offers ask of the other groups.
    virtual UIManagerScreens& screensGroup() = 0;
    virtual UIManagerSelection& selectionGroup() = 0;
    virtual UIManagerSettings& settingsGroup() = 0;
    virtual UIManagerOutcome& outcomeGroup() = 0;

private:
    void showEnvironmentChoice();
    void setOfferShown(std::size_t position, bool shown);
};

} // namespace bullride
