#include "shops/ShopManager.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "services/KeyValueStore.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>

namespace bullride {

namespace {

// Only the first five pages are items; any page after them leaves the item in view as it was.
constexpr int kIndexedPages = 5;

// Where an object is, as far as the distance to the centre marker goes: a UI element's
// centre in the layout (the page scroller pins its pages by their left edges, so their pivots
// would not say which page is in the middle), anything else its world position. Only
// distances between the marker and the pages are asked for, so the layout's origin does not
// matter.
glm::vec2 placeOf(const GameObject& o) {
    if (const auto area = layoutRectOf(o, ScreenRect{}))
        return {area->x + area->width / 2.0f, area->y + area->height / 2.0f};
    const glm::vec3 p = o.transform().worldPosition();
    return {p.x, p.y};
}

float distance(const GameObject* a, const GameObject* b) {
    return a && b ? glm::distance(placeOf(*a), placeOf(*b)) : 0.0f;
}

} // namespace

ShopManager::ShopManager(const ShopKind& kind) : kind_(kind) {
    exposeOperations();
}

void ShopManager::exposeOperations() {
    expose("On_PageChage", &ShopManager::On_PageChage);
    expose("Init", &ShopManager::Init);
    expose("Get_Unlocks", &ShopManager::Get_Unlocks);
    expose("Open", &ShopManager::Open);
    expose("Open_Unlock_Balls", &ShopManager::Open_Unlock_Balls);
    expose("Set_Index", &ShopManager::Set_Index);
    expose("Select", &ShopManager::Select);
    expose("Next_Btn", &ShopManager::Next_Btn);
    expose("Purchase_Btn", &ShopManager::Purchase_Btn);
    expose("purchase", &ShopManager::purchase);
    expose("ShowMessage", &ShopManager::ShowMessage);
    expose("Disable", &ShopManager::Disable);
    expose("Show_Left", &ShopManager::Show_Left);
    expose("Show_Right", &ShopManager::Show_Right);
    expose("Blink", &ShopManager::Blink);
    expose("Blink_Btn", &ShopManager::Blink_Btn);
    expose("Select_This_Ball", &ShopManager::Select_This_Ball);
}

void ShopManager::start() {
    On_PageChage();
    Get_Unlocks();
    Open_Unlock_Balls();
    if (!kind_.startLog.empty())
        engine().log().info(std::string(kind_.startLog) +
                            std::to_string(keys::read(engine().store(), kind_.selectionKey)));
}

// --- page detection ---

void ShopManager::On_PageChage() {
    findCenterPage();
    Set_Index();
    Open();
    Open_Unlock_Balls();
}

void ShopManager::findCenterPage() {
    centerPage = elementAt(allPages, 0);
    // Strictly nearer only: of two equally near pages the earlier one stays.
    for (GameObject* page : allPages)
        if (page && distance(center, centerPage) > distance(page, center))
            centerPage = page;
}

void ShopManager::Set_Index() {
    for (int i = 0; i < kIndexedPages; ++i)
        if (centerPage && elementAt(allPages, i) == centerPage) {
            index = i;
            return;
        }
}

void ShopManager::Open() {
    for (std::size_t i = 0; i < unlockBtns.size(); ++i) {
        const bool inView = static_cast<int>(i) == index;
        setShown(unlockBtns[i], inView);
        setShown(elementAt(nextBtns, i), inView);
    }
}

void ShopManager::Open_Unlock_Balls() {
    if (unlockBtns.empty())
        return;
    if (!kind_.refreshLog.empty())
        engine().log().info(std::string(kind_.refreshLog) +
                            std::to_string(keys::read(engine().store(), kind_.selectionKey)));
    const bool unlocked = index >= 0 && static_cast<std::size_t>(index) < patUnlocks.size() &&
                          patUnlocks[std::size_t(index)] == 1;
    setShown(elementAt(unlockBtns, index), !unlocked);
    setShown(elementAt(nextBtns, index), unlocked);
}

// --- the unlock load ---

void ShopManager::Init() {
    Get_Unlocks();
}

void ShopManager::Get_Unlocks() {
    const KeyValueStore& store = engine().store();
    patUnlocks.assign(maxPatterns > 0 ? std::size_t(maxPatterns) : 0, 0);
    if (patUnlocks.empty())
        return;
    patUnlocks[0] = 1;
    for (int i = 1; i < maxPatterns; ++i)
        patUnlocks[std::size_t(i)] = store.getInt(kind_.unlockKey(i), keys::compositeMissing);
}

// --- selection ---

void ShopManager::Select(int pNo) {
    // No lock test: a locked item's select button is hidden by the unlock refresh.
    engine().store().setInt(kind_.selectionKey, pNo);
    Get_Unlocks();
    Open_Unlock_Balls();
    const bool toPlayers = kind_.handover == ShopHandover::playerSelection;
    setShown(playerSelection, toPlayers);
    setShown(bullSelection, false);
    setShown(envSelection, !toPlayers);
}

void ShopManager::Next_Btn() {
    Select(index);
}

// --- buying ---

const int* ShopManager::costOf(int item) const {
    if (item >= 0 && static_cast<std::size_t>(item) < patCosts.size())
        return &patCosts[std::size_t(item)];
    engine().log().warning(std::string(className()) + ": no item " + std::to_string(item) +
                           " among its " + std::to_string(patCosts.size()) +
                           " priced items; nothing bought");
    return nullptr;
}

std::string ShopManager::buyButtonLabel(int item) const {
    const GameObject* button = elementAt(unlockBtns, item);
    const UIText* label = button ? button->getInChildren<UIText>() : nullptr;
    // A buy button without a label still says what the item costs.
    return label ? label->text : std::to_string(patCosts[std::size_t(item)]);
}

void ShopManager::Purchase_Btn(int btnNo) {
    KeyValueStore& store = engine().store();
    const int* cost = costOf(btnNo);
    if (!cost)
        return;
    if (!wallet::spend(engine(), keys::Coins, *cost)) {
        // This shop's price is in coins: the message names them, so the player knows which
        // balance is short.
        ShowMessage("Sorry you need " + buyButtonLabel(btnNo) + " Coins!!!");
        return;
    }
    store.setInt(kind_.unlockKey(btnNo), 1);
    On_PageChage();
    Get_Unlocks();
    Open_Unlock_Balls();
}

void ShopManager::purchase(int ballNo) {
    KeyValueStore& store = engine().store();
    Log& log = engine().log();
    log.info(std::to_string(patCosts.size()));
    const int* cost = costOf(ballNo);
    if (!cost)
        return;
    if (!wallet::spend(engine(), keys::TotlePoints, *cost)) {
        ShowMessage("Sorry you need " + std::to_string(*cost) + " points!!");
        log.info("Not Enough diamonds");
        return;
    }
    store.setInt(kind_.unlockKey(ballNo), 1);
    if (static_cast<std::size_t>(ballNo) < patUnlocks.size())
        patUnlocks[std::size_t(ballNo)] = 1;
    Open_Unlock_Balls();
}

// --- the message box ---

void ShopManager::ShowMessage(std::string text) {
    setShown(popUpMessage, true);
    if (UIText* t = popUpMessage ? popUpMessage->getInChildren<UIText>() : nullptr)
        t->text = std::move(text);
    engine().scheduler().invoke(*this, "Disable", 1.0);
}

void ShopManager::Disable() {
    setShown(popUpMessage, false);
}

void ShopManager::Blink_Btn(int /*points*/, int /*btnNo*/) {
    engine().scheduler().cancelAll(*this);
}

// --- the lock picture and the dots ---

void ShopManager::Blink() {
    if (!lockBtn)
        return;
    setPicture(lockBtn, lockBtn->picture == lockImag2 ? lockImag1 : lockImag2);
}

void ShopManager::Select_This_Ball(int /*ballNo*/) {
    Open_Unlock_Balls();
}

void ShopManager::markDots(GameObject* big, GameObject* small) {
    if (big) {
        setPicture(imageOf(big), bigPoint);
        big->transform().localScale = {1.5f, 1.5f, 0.0f};
    }
    if (small) {
        setPicture(imageOf(small), smallPoint);
        small->transform().localScale = {0.9f, 0.9f, 0.0f};
    }
}

void ShopManager::Show_Left() {
    markDots(leftDot, rightDot);
}

void ShopManager::Show_Right() {
    markDots(rightDot, leftDot);
}

} // namespace bullride
