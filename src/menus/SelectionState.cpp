/*
 * Forwards the selection pages' reads and writes to the current UIManagerSelection, looked up
 * afresh on each call; operations such as Show_EnviromentSel() later read the page set here as the
 * player's choice.
 */
#include "menus/SelectionState.h"

#include "menus/UIManagerSelection.h"

namespace bullride::selection {

int pageNumber() {
    const UIManagerSelection* ui = UIManagerSelection::Instance();
    return ui ? ui->pagNo : 0;
}

void setPageNumber(int page) {
    if (UIManagerSelection* ui = UIManagerSelection::Instance())
        ui->pagNo = page;
}

void setActivePage(GameObject* page) {
    if (UIManagerSelection* ui = UIManagerSelection::Instance())
        ui->activePage = page;
}

bool isLockPicture(const PictureRef& picture) {
    const UIManagerSelection* ui = UIManagerSelection::Instance();
    // A scene without lock pictures has no locked pages; an empty image is not a lock.
    if (!ui || !picture)
        return false;
    return picture == ui->environmentLocked || picture == ui->levelsLocked;
}

bool isNamedLikeRiderLock(const PictureRef& picture) {
    const UIManagerSelection* ui = UIManagerSelection::Instance();
    // The environment lock picture must be set as well, because the comparison below reads its
    // name.
    if (!ui || !picture || !ui->environmentLocked)
        return false;
    return picture->name == ui->environmentLocked->name;
}

} // namespace bullride::selection
