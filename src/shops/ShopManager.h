#pragma once

#include "engine/Component.h"
#include "engine/Picture.h"
#include "shops/ShopKind.h"

#include <string>
#include <vector>

namespace bullride {

class GameObject;
class UIImage;

// A shop of items on a page scroller, one item per page. An item is open or locked; a locked
// one is bought with one of two balances ("Coins" or "TotlePoints", whichever its buy button
// calls) and stays open for good. An open item can be selected: its number is stored and the
// shop hands over to the next selection panel. Item 0 is always open.
//
// BullShopManager and PlayerShopManager are this class with a ShopKind each.
class ShopManager : public Component {
public:
    // Fields in declaration order; settings come from the scene.
    GameObject* playerSelection = nullptr;
    GameObject* bullSelection = nullptr;
    GameObject* envSelection = nullptr;
    // The item number of the page in view, 0 to 4.
    int index = 0;
    // The page found nearest to `center`.
    GameObject* centerPage = nullptr;
    // Setting: the shop's pages, in item order.
    std::vector<GameObject*> allPages;
    // Setting: a marker at the centre of the view.
    GameObject* center = nullptr;
    // Setting: one buy button per item, with a text child that shows its cost.
    std::vector<GameObject*> unlockBtns;
    // Setting: one select button per item.
    std::vector<GameObject*> nextBtns;
    // Setting: the lock picture that blinks between its two states.
    UIImage* lockBtn = nullptr;
    PictureRef lockImag1;
    PictureRef lockImag2;
    // Setting: the message box, with a text child.
    GameObject* popUpMessage = nullptr;
    int maxPatterns = 5;
    // Settings: the two page-indicator dots, and the marked and unmarked dot pictures.
    GameObject* leftDot = nullptr;
    GameObject* rightDot = nullptr;
    PictureRef bigPoint;
    PictureRef smallPoint;
    // One flag per item, 1 for open; the scene's until the unlock load rebuilds it.
    std::vector<int> patUnlocks;
    // Setting: each item's cost, in the balance its buy button spends.
    std::vector<int> patCosts;

    void start() override;

    // Page detection: the page nearest the centre marker is the item in view.
    void On_PageChage();
    void Set_Index();
    void Open();
    void Open_Unlock_Balls();
    // The unlock load.
    void Init();
    void Get_Unlocks();

    void Select(int pNo);
    void Next_Btn();
    void Purchase_Btn(int btnNo);
    void purchase(int ballNo);

    void ShowMessage(std::string text);
    void Disable();
    void Show_Left();
    void Show_Right();
    void Blink();
    void Blink_Btn(int points, int btnNo);
    void Select_This_Ball(int ballNo);

protected:
    explicit ShopManager(const ShopKind& kind);

private:
    void exposeOperations();
    void findCenterPage();
    // The item's cost, or nothing (with a log line) when the scene gives the item none.
    const int* costOf(int item) const;
    std::string buyButtonLabel(int item) const;
    void markDots(GameObject* big, GameObject* small);

    const ShopKind& kind_;
};

} // namespace bullride
