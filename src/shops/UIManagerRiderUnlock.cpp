#include "menus/UIManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneRefs.h"
#include "platform/UIImage.h"
#include "state/SavedKeys.h"

#include <cstddef>

namespace bullride {

void UIManagerRiderUnlock::exposeOperations() {
    expose("UnLocked_Player", &UIManagerRiderUnlock::UnLocked_Player);
}

void UIManagerRiderUnlock::UnLocked_Player() {
    const UIManager& manager = ui();
    const int u = keys::read(engine().store(), keys::char2Unlocked);
    // The second rider (page 1) is the only one that can be locked; the test does not depend on
    // the page index, so every rider page changes together.
    const bool locked = u <= 0 && manager.pagNo == 1;
    GameObject* unlockButton = elementAt(unlockBtn, 0);

    for (std::size_t i = 0; i < charactersPages.size(); ++i) {
        UIImage* page = charactersPages[i] ? charactersPages[i]->get<UIImage>() : nullptr;
        if (locked) {
            setShown(elementAt(players, i), false);
            setShown(unlockButton, true);
            // The select button is left alone: the page scroller disables it by the lock picture.
            setPicture(page, manager.environmentLocked);
            if (page)
                page->colour = Colour{1, 1, 1, 1};
        } else {
            setShown(charSel_selBtnp, true);
            setInteractable(charSel_selBtnp, true);
            setShown(unlockButton, false);
            setShown(elementAt(players, i), true);
            // Fully transparent, so only the rider model shows.
            setPicture(page, manager.environmentUnLocked.empty() ? nullptr
                                                                 : manager.environmentUnLocked[0]);
            if (page)
                page->colour = Colour{0, 0, 0, 0};
            ui().Refresh_Statistics_Texts();
        }
    }
}

} // namespace bullride
