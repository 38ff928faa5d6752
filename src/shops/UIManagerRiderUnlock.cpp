#include "shops/UIManagerRiderUnlock.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/UIManagerSelection.h"
#include "ride/UIManagerOutcome.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"

#include <cstddef>

namespace bullride {

void UIManagerRiderUnlock::exposeOperations() {
    expose("UnLocked_Player", &UIManagerRiderUnlock::UnLocked_Player);
    expose("Unlock_Btn", &UIManagerRiderUnlock::Unlock_Btn);
    expose("Show_Pop", &UIManagerRiderUnlock::Show_Pop);
    expose("Hide_PopUp", &UIManagerRiderUnlock::Hide_PopUp);
}

void UIManagerRiderUnlock::UnLocked_Player() {
    // A scene without rider pages (a level) has nothing to refresh.
    if (charactersPages.empty())
        return;
    const UIManagerSelection& manager = selectionGroup();
    const bool bought = keys::read(engine().store(), keys::char2Unlocked) > 0;
    // Each page shows its own lock: only the second rider's can be locked, and the first
    // rider's page stays open while the pages slide, whichever page is on show.
    for (std::size_t i = 0; i < charactersPages.size(); ++i) {
        const bool locked = !bought && i == kLockedRiderPage;
        UIImage* page = imageOf(charactersPages[i]);
        setShown(elementAt(players, i), !locked);
        if (locked) {
            setPicture(page, manager.environmentLocked);
            if (page)
                page->colour = Colour{1, 1, 1, 1};
        } else {
            // Fully transparent, so only the rider model shows.
            setPicture(page, manager.environmentUnLocked.empty() ? nullptr
                                                                 : manager.environmentUnLocked[0]);
            if (page)
                page->colour = Colour{0, 0, 0, 0};
        }
    }

    // The buttons follow the page on show: the unlock button while the locked rider is in
    // view, the select button otherwise. On the locked page the select button is left alone:
    // the page scroller disables it by the lock picture.
    GameObject* unlockButton = elementAt(unlockBtn, 0);
    const bool lockedInView = !bought && manager.pagNo == kLockedRiderPage;
    setShown(unlockButton, lockedInView);
    if (lockedInView)
        return;
    setShown(charSel_selBtnp, true);
    setInteractable(charSel_selBtnp, true);
    outcomeGroup().Refresh_Statistics_Texts();
}

void UIManagerRiderUnlock::Unlock_Btn() {
    KeyValueStore& store = engine().store();
    // Bought once, open for good: a second press pays nothing.
    if (keys::read(store, keys::char2Unlocked) > 0) {
        UnLocked_Player();
        return;
    }
    if (!wallet::spend(engine(), keys::Cash, priceOfPlayer)) {
        Show_Pop();
        return;
    }
    store.setInt(keys::char2Unlocked, 1);
    UnLocked_Player();
}

void UIManagerRiderUnlock::Show_Pop() {
    setShown(reqCoinsPopUp, true);
    Hide_PopUp(0.5f);
}

void UIManagerRiderUnlock::Hide_PopUp(float time) {
    engine().scheduler().after(
        owner(), time, [this] { setShown(reqCoinsPopUp, false); }, "Hide_PopUp");
}

} // namespace bullride
