#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RepeatingCall.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "scenes/ShopTable.h"
#include "shops/BalanceText.h"
#include "shops/BullShopManager.h"
#include "shops/PageScroller.h"
#include "shops/PlayerShopManager.h"
#include "shops/SelectedItemMark.h"
#include "uimanager/UIManager.h"
#include "widgets/SceneRefs.h"
#include "widgets/ShownWith.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <array>
#include <string>
#include <vector>

namespace bullride::menu {

namespace {
const Colour kMuted{0.85f, 0.80f, 0.72f, 1};
const Colour kDark{0.10f, 0.07f, 0.05f, 0.75f};
const Colour kPill{0.08f, 0.05f, 0.04f, 0.8f};
// Coins are copper beside the cash's gold; points are stars.
const Colour kCopper{0.95f, 0.56f, 0.28f, 1};
const Colour kStar{0.55f, 0.85f, 1.0f, 1};

// Under the tabs: the window, its dots, the item's line and the buy or select button.
const PagerPlace kShopPager{{0, 14}, {420, 412}, -214, -250, -330};

// What the two shops show differently; what they do differently is their ShopKind.
struct ShopLook {
    const char* name;     // of its objects: "BullShop", "RiderShop"
    const char* tab;      // its tab's label
    const char* balance;  // the icon of the balance it spends
    Colour balanceColour; // and its colour
    const char* selectLabel;
    const char* firstLine;  // item 0's line
    const char* otherLines; // every other item's
    keys::IntKey selection; // where the shop keeps its choice
};
const ShopLook kBullLook{"BullShop",
                         "BULLS",
                         "IconCoin",
                         kCopper,
                         "RIDE THIS BULL",
                         "Every level's own bull",
                         "Its coat and horns on every bull you ride",
                         keys::Bull_Selected};
const ShopLook kRiderLook{"RiderShop",
                          "RIDERS",
                          "IconStar",
                          kStar,
                          "WEAR IT & RIDE",
                          "Each rider's own colours",
                          "Worn by the cowgirl and the cowboy alike",
                          keys::Player_Selected};

struct ShopItemLine {
    std::string name;
    int price;
};

// The two shops' panels under their tabs: one shown at a time, its tab lit and its dot marked.
struct ShopTabs {
    std::array<GameObject*, 2> panels{nullptr, nullptr};
    std::array<UIImage*, 2> tabs{nullptr, nullptr};
    ShopManager* dots = nullptr;

    void show(int shop) const {
        for (int i = 0; i < 2; ++i) {
            setShown(panels[static_cast<std::size_t>(i)], i == shop);
            if (UIImage* tab = tabs[static_cast<std::size_t>(i)])
                tab->colour = i == shop ? kOrange : kDark;
        }
        if (dots)
            shop == 0 ? dots->Show_Left() : dots->Show_Right();
    }
};

// A balance at the top of the screen, where the cash sits on the other screens.
void balancePill(Build& b, GameObject& parent, const std::string& name, glm::vec2 anchor,
                 glm::vec2 pos, const ShopLook& look, keys::IntKey balance, const char* caption) {
    GameObject& pill =
        kit::panel(b.e, parent, name, anchor, pos, {230, 58}, kPill, makePicture("RoundPanel"));
    kit::icon(b.e, pill, name + "Icon", look.balance, {0, 0.5f}, {30, 0}, 38, look.balanceColour);
    UIText& amount =
        kit::text(b.e, pill, name + "Text", "0", {0, 0.5f}, {98, 0}, {84, 44}, 30, kCream);
    amount.object().add<BalanceText>()->balance = balance;
    kit::text(b.e, pill, name + "Caption", caption, {1, 0.5f}, {-46, 0}, {80, 30}, 18, kMuted);
}

// One shop's panel: its pager of items with their models, each item's buy button (its price,
// with the icon of what it is paid in) and select button, and the lock that blinks while the
// item in view is for sale. Bound to the shop component it sets up.
void shopPanel(Build& b, GameObject& panel, ShopManager& shop, const ShopLook& look,
               const std::vector<ShopItemLine>& items, bool paidInCoins,
               GameObject& (*model)(Engine&, GameObject&, int)) {
    std::vector<PageContent> pages;
    for (std::size_t i = 0; i < items.size(); ++i)
        pages.push_back({upper(items[i].name),
                         {i == 0 ? look.firstLine : look.otherLines},
                         "",
                         makePicture("RoundPanel", 0.70f, 0.55f, 0.40f, 0.24f)});
    Pager p = pager(b, panel, look.name, pages, "", 1, kShopPager);
    p.scroller->useFastSwipe = true;
    p.scroller->transitionSpeed = 12.0f;
    // Its item lines, from the page in view; the shop keeps its buttons itself.
    p.scroller->activeItsButton = true;
    p.scroller->show_Information = true;
    GameObject& window = p.scroller->object();
    GameObject& centre = b.e.create(std::string(look.name) + "Centre", {}, &window);
    centre.add<UIRect>()->size = {8, 8};

    for (std::size_t i = 0; i < items.size(); ++i) {
        const int item = static_cast<int>(i);
        model(b.e, *p.stages[i], item);
        // The item being worn says so on its page.
        GameObject& badge =
            kit::panel(b.e, *p.pages[i], std::string(look.name) + "InUse" + std::to_string(i),
                       kBottom, {0, 28}, {120, 34}, kGreen, makePicture("RoundPanel"));
        kit::text(b.e, badge, std::string(look.name) + "InUseText" + std::to_string(i), "IN USE",
                  kCentre, {0, 0}, {100, 30}, 18, kCream);
        auto* inUse = p.pages[i]->add<SelectedItemMark>();
        inUse->selection = look.selection;
        inUse->item = item;
        inUse->mark = &badge;
        const std::string n = std::string(look.name) + "Item" + std::to_string(i);
        GameObject& buy =
            kit::iconButton(b.e, panel, n + "Buy", std::to_string(items[i].price), look.balance,
                            kCentre, {0, kShopPager.selectY}, {300, 96}, kOrange, 42);
        onClick(buy, [&shop, item, paidInCoins] {
            paidInCoins ? shop.Purchase_Btn(item) : shop.purchase(item);
        });
        GameObject& select =
            kit::iconButton(b.e, panel, n + "Select", look.selectLabel, "IconPlay", kCentre,
                            {0, kShopPager.selectY}, {340, 96}, kGreen, 32);
        buy.setActive(false);
        select.setActive(false);
        shop.unlockBtns.push_back(&buy);
        shop.nextBtns.push_back(&select);
        shop.patCosts.push_back(items[i].price);
    }
    shop.allPages = p.pages;
    shop.center = &centre;
    shop.patUnlocks.assign(items.size(), 0);
    shop.patUnlocks[0] = 1;
    p.scroller->onChangeEnd.push_back([&shop](int) { shop.On_PageChage(); });

    // The padlock in the window's corner blinks open and shut while the item is for sale.
    shop.lockImag1 = makePicture("ShopPadlock", 1, 1, 1, 0);
    shop.lockImag2 = makePicture("ShopUnlockHint", 1, 1, 1, 0);
    GameObject& lock = kit::panel(b.e, window, std::string(look.name) + "Lock", {1, 1}, {-42, -42},
                                  {56, 56}, {1, 1, 1, 1}, shop.lockImag1);
    shop.lockBtn = lock.get<UIImage>();
    auto* blink = lock.add<RepeatingCall>();
    blink->interval = 0.5f;
    blink->action = [&shop] { shop.Blink(); };
    auto* follow = panel.add<ShownWith>();
    follow->target = &lock;
    follow->watched = shop.unlockBtns;
}

std::vector<ShopItemLine> linesOf(const auto& items) {
    std::vector<ShopItemLine> out;
    out.reserve(items.size());
    for (const auto& item : items)
        out.push_back({item.name, item.price});
    return out;
}
} // namespace

GameObject& shopScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "ShopMenu", false);
    // What both shops share: the title, the way back, the balances, the tabs and how the
    // balances are earned.
    GameObject& chrome = b.e.create("ShopChrome", {}, &s);
    chrome.add<UIRect>()->size = {kit::kLayoutWidth, kit::kLayoutHeight};
    header(b, chrome, "SHOP", [&ui] { ui.Show_Menu(); });
    balancePill(b, chrome, "CoinsPill", {0, 1}, {131, -48}, kBullLook, keys::Coins, "COINS");
    balancePill(b, chrome, "PointsPill", {1, 1}, {-131, -48}, kRiderLook, keys::TotlePoints,
                "POINTS");
    // The catalogue's count, as a badge beside the title.
    ui.cars_text.push_back(
        &kit::text(b.e, chrome, "CatalogueCount", "", {1, 1}, {-60, -126}, {90, 36}, 30, kGold));
    kit::text(b.e, chrome, "CatalogueLabel", "ITEMS", {1, 1}, {-60, -154}, {90, 22}, 16, kMuted);

    ShopTabs tabs;
    GameObject& tabBar = kit::panel(b.e, chrome, "ShopTabs", kTop, {0, -216}, {420, 62}, kCard,
                                    makePicture("RoundPanel"));
    std::array<GameObject*, 2> dots{nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const ShopLook& look = i == 0 ? kBullLook : kRiderLook;
        GameObject& tab = kit::button(b.e, tabBar, std::string(look.name) + "Tab", "", kCentre,
                                      {i == 0 ? -103.0f : 103.0f, 0}, {200, 48}, kDark);
        kit::text(b.e, tab, std::string(look.name) + "TabLabel", look.tab, kCentre, {12, 0},
                  {150, 40}, 28, kCream);
        dots[static_cast<std::size_t>(i)] =
            &kit::panel(b.e, tab, std::string(look.name) + "Dot", {0, 0.5f}, {30, 0}, {14, 14},
                        {1, 1, 1, 1}, makePicture("RoundPanel"));
        tabs.tabs[static_cast<std::size_t>(i)] = tab.get<UIImage>();
    }
    kit::text(b.e, chrome, "CoinsEarned", "Coins: win a level and its reward is yours", kBottom,
              {0, 62}, {510, 28}, 20, kMuted);
    kit::text(b.e, chrome, "PointsEarned", "Points: one for every second you stay on", kBottom,
              {0, 32}, {510, 28}, 20, kMuted);

    GameObject& bulls = slidingBody(b, s, "BullShopPanel");
    GameObject& riders = slidingBody(b, s, "RiderShopPanel");
    riders.setActive(false);
    tabs.panels = {&bulls, &riders};

    // The shops live beside the screen: a message's hide is due even if a tab hides its shop.
    auto* bullShop = b.e.create("BullShopManager").add<BullShopManager>();
    auto* riderShop = b.e.create("PlayerShopManager").add<PlayerShopManager>();
    for (ShopManager* shop :
         {static_cast<ShopManager*>(bullShop), static_cast<ShopManager*>(riderShop)}) {
        shop->bullSelection = &bulls;
        shop->playerSelection = &riders;
        shop->leftDot = dots[0];
        shop->rightDot = dots[1];
        shop->bigPoint = makePicture("RoundPanel", kGold.r, kGold.g, kGold.b, 1);
        shop->smallPoint = makePicture("RoundPanel", 0.55f, 0.50f, 0.45f, 1);
    }
    tabs.dots = bullShop;
    // The bull shop spends coins, the rider shop points.
    shopPanel(b, bulls, *bullShop, kBullLook, linesOf(bullShopItems()), true, &bullItemModel);
    shopPanel(b, riders, *riderShop, kRiderLook, linesOf(riderShopItems()), false, &riderItemModel);
    // Over the shops: a short balance's message.
    GameObject& message = notice(b, "ShopMessage", "");
    // Low over the item, near the button that was tapped.
    message.get<UIRect>()->anchoredPosition = {0, -120};
    bullShop->popUpMessage = &message;
    riderShop->popUpMessage = &message;
    b.bullShop = bullShop;
    b.riderShop = riderShop;

    // A bull chosen, the rider shop is next; an outfit chosen, the arena choice.
    for (GameObject* select : bullShop->nextBtns)
        onClick(*select, [bullShop, tabs] {
            bullShop->Next_Btn();
            tabs.show(1);
        });
    for (GameObject* select : riderShop->nextBtns)
        onClick(*select, [riderShop, &ui] {
            riderShop->Next_Btn();
            // The arena choice as a screen of its own: the shop's goes.
            ui.Show_EnviromentSel(false);
        });
    for (int i = 0; i < 2; ++i)
        onClick(tabs.tabs[static_cast<std::size_t>(i)]->object(), [tabs, i] { tabs.show(i); });
    // The shop opens on the bulls.
    if (b.shopButton)
        onClick(*b.shopButton, [tabs] { tabs.show(0); });
    tabs.show(0);
    return s;
}

} // namespace bullride::menu
