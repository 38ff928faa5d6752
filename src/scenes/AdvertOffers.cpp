/*
 * Builds the parts of a scene that deal with rewarded videos: the advert component, the two cash
 * offer cards, and the buttons that open them or retry by video. The clicks carry no logic of
 * their own; each calls one UIManager method. The builders also store pointers to some of the
 * objects they make in the UIManager, which is how it reaches them later. Its allScreens list must
 * be filled before the offers are built, because their cards go into screens found there.
 */
#include "scenes/AdvertOffers.h"

#include "adverts/AdsCallerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/OfferScreens.h"
#include "scenes/SceneKit.h"
#include "uimanager/UIManager.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"

#include <functional>
#include <string>

namespace bullride {

namespace {
// The 0.70 alpha leaves 30 percent of the picture behind an offer showing through.
const Colour kShade{0.0f, 0.0f, 0.0f, 0.70f};
const Colour kCard{0.12f, 0.09f, 0.07f, 1};
const Colour kGold{1.0f, 0.85f, 0.30f, 1};
const Colour kGreen{0.20f, 0.70f, 0.35f, 1};
const Colour kGrey{0.40f, 0.40f, 0.42f, 1};
const Colour kPurple{0.55f, 0.30f, 0.80f, 1};
const glm::vec2 kCentre{0.5f, 0.5f};

// What each offer pays, and what the get-cash offer's confirmation asks about.
constexpr int kWatchVideoCash = 100;
// The card's text, the button's label and the amount passed to Choose_Cash_Offer all come from
// this constant, so they change together.
constexpr int kGetCashCash = 50;

// Adds the action after any the button already has. The object must carry a UIButton, since the
// result of get is used unchecked. The actions passed in here hold the UIManager by reference and
// run long after the builder returns, so it must outlive the buttons.
void onClick(GameObject& button, std::function<void()> action) {
    button.get<UIButton>()->onClick.push_back(std::move(action));
}

const Colour kBand{0.32f, 0.16f, 0.48f, 1};
const glm::vec2 kTop{0.5f, 1.0f};
constexpr float kCardHeight = 390.0f;

// The offer's shade over everything drawn before it, and its card with the title in a band, in
// the look of the ride's own cards.
GameObject& card(Engine& e, GameObject& offer, const std::string& name, const std::string& title) {
    // Made before the card, so that it darkens what lies behind and not the card itself.
    kit::panel(e, offer, name + "Shade", kCentre, {0, 0}, {kit::kLayoutWidth, kit::kLayoutHeight},
               kShade);
    GameObject& c = kit::panel(e, offer, name, kCentre, {0, 20}, {470, kCardHeight}, kCard,
                               makePicture("RoundPanel"));
    // A band 88 high, centred 44 below the card's top edge, sits flush with that edge. Content
    // placed from kTop therefore has to start more than 88 down.
    kit::panel(e, c, name + "Band", kTop, {0, -44}, {470, 88}, kBand, makePicture("RoundPanel"));
    kit::text(e, c, name + "Title", title, kTop, {0, -44}, {430, 64}, 44, kGold);
    return c;
}

// Button and text offsets count down from the card's top: the last button, 56 high and centred at
// 334, ends at 362, inside the card's 390.
void fillWatchVideoOffer(Engine& e, GameObject& offer, UIManager& ui) {
    GameObject& c = card(e, offer, "WatchVideoCard", "Bonus cash");
    kit::text(e, c, "WatchVideoText",
              "Watch a short video to the end\nand get " + std::to_string(kWatchVideoCash) +
                  " cash.",
              kTop, {0, -146}, {430, 90}, 24);
    onClick(
        kit::button(e, c, "WatchVideoButton", "Watch video", kTop, {0, -246}, {300, 76}, kPurple),
        [&ui] { ui.Watch_Video_For_Cash(kWatchVideoCash); });
    onClick(
        kit::button(e, c, "WatchVideoNoButton", "No thanks", kTop, {0, -334}, {220, 56}, kGrey, 24),
        [&ui] { ui.Hide_WatchVideo_Screen(); });
}

// Its two buttons hide while the confirmation asks.
void fillGetCashOffer(Engine& e, GameObject& offer, UIManager& ui) {
    GameObject& c = card(e, offer, "GetCashCard", "Get cash");
    kit::text(e, c, "GetCashText",
              std::to_string(kGetCashCash) + " cash to spend,\nand " +
                  std::to_string(kGetCashCash) + " on your score.",
              kTop, {0, -146}, {430, 90}, 24);
    GameObject& take =
        kit::button(e, c, "GetCashButton", "Get " + std::to_string(kGetCashCash) + " cash", kTop,
                    {0, -246}, {300, 76}, kGreen);
    onClick(take, [&ui] { ui.Choose_Cash_Offer(kGetCashCash); });
    GameObject& close =
        kit::button(e, c, "GetCashClose", "Close", kTop, {0, -334}, {220, 56}, kGrey, 24);
    onClick(close, [&ui] { ui.Hide_GetCash(); });
    // Replaces the whole list, so it holds just this card's two buttons, the ones that give way to
    // the confirmation.
    ui.getCashbtn = {&take, &close};

    // Over everything on the card but its title.
    GameObject& ask = kit::panel(e, c, "VideoConfirmation", kTop, {0, -238}, {450, 284},
                                 {0.20f, 0.14f, 0.30f, 1}, makePicture("RoundPanel"));
    // Starts blank; the UIManager gets the pointer so that the question can be written in later.
    ui.cashOfferText =
        &kit::text(e, ask, "VideoConfirmationText", "", kCentre, {0, 60}, {430, 90}, 26);
    // Centres at -100 and 105 with widths 190 and 170 put the buttons at -195 to -5 and 20 to 190,
    // a gap of 25 inside the 450 wide panel.
    onClick(kit::button(e, ask, "VideoConfirmYes", "Watch video", kCentre, {-100, -60}, {190, 76},
                        kPurple, 26),
            [&ui] { ui.Confirm_Cash_Video(); });
    onClick(
        kit::button(e, ask, "VideoConfirmNo", "Not now", kCentre, {105, -60}, {170, 76}, kGrey, 26),
        [&ui] { ui.Hide_VideoConfirmationMenu(); });
    // The confirmation starts hidden. It spans 96 to 380 below the card's top, so if left active
    // it would cover the offer's text and both buttons.
    ask.setActive(false);
    ui.adConfirmationMenu = &ask;
}
} // namespace

void buildAdvertComponent(Engine& e) {
    // Both platforms' identifiers are filled in whatever the build runs on; no choice between them
    // is made here.
    auto* ads = e.create("AdsCallerManager").add<AdsCallerManager>();
    // The game's own accounts with the advertising service: of the service's form, and no
    // real account's. test_Ad stays on, so the service's test identifiers are used.
    ads->Android_AppId = "sim-pub-7316048251930472~4102937561";
    ads->Android_RewardedAdID = "sim-pub-7316048251930472/8830164527";
    ads->Android_FallbackAdId = "3581047";
    ads->ios_AppId = "sim-pub-7316048251930472~5520384916";
    ads->ios_RewardedAdID = "sim-pub-7316048251930472/6649205813";
    ads->ios_FallbackAdId = "3581048";
}

void buildCashOffers(Engine& e, UIManager& ui) {
    // Each offer is looked up and filled separately, so a scene with a screen for just one of them
    // still gets that one.
    GameObject* watch = elementAt(ui.allScreens, static_cast<long long>(kWatchVideoOfferPosition));
    GameObject* get = elementAt(ui.allScreens, static_cast<long long>(kGetCashOfferPosition));
    if (watch)
        fillWatchVideoOffer(e, *watch, ui);
    if (get)
        fillGetCashOffer(e, *get, ui);
}

void buildVideoRetryButton(Engine& e, GameObject& screen, UIManager& ui, float y) {
    GameObject& b = kit::button(e, screen, "VideoRetryButton", "Watch a video to retry free",
                                kCentre, {0, y}, {400, 64}, kPurple, 23);
    onClick(b, [&ui] { ui.GetEnergyOnce(); });
    // The UIManager holds one such button: a second call would add another to the screen and leave
    // the first without a pointer to it.
    ui.videoEnergyBtn = &b;
}

// Centres 85 either side of the middle and widths of 160 leave a gap of 10 between the two
// buttons.
void buildCashOfferButtons(Engine& e, GameObject& screen, UIManager& ui, float y) {
    GameObject& bonus = kit::button(e, screen, "BonusCashButton", "Bonus cash", kCentre, {-85, y},
                                    {160, 64}, kPurple, 24);
    onClick(bonus, [&ui] { ui.Show_WatchVideo_Screen(); });
    GameObject& getCash = kit::button(e, screen, "GetCashOfferButton", "Get cash", kCentre, {85, y},
                                      {160, 64}, kGreen, 24);
    onClick(getCash, [&ui] { ui.GetCash_Btn(); });
    ui.bonusCashBtn = &bonus;
    ui.getCashOfferBtn = &getCash;
}

} // namespace bullride
