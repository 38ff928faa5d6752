/*
 * Passes the pages' reads and writes on to the current UIManager, which is looked up again on
 * every call, so nothing is cached here.
 */
#include "menus/SelectionState.h"

#include "menus/UIManager.h"

namespace bullride::selection {

int pageNumber() {
    const UIManager* ui = UIManager::Instance();
    return ui ? ui->pagNo : 0;
}

void setPageNumber(int page) {
    if (UIManager* ui = UIManager::Instance())
        ui->pagNo = page;
}

void setActivePage(GameObject* page) {
    if (UIManager* ui = UIManager::Instance())
        ui->activePage = page;
}

bool isLockPicture(const PictureRef& picture) {
    const UIManager* ui = UIManager::Instance();
    // A scene without lock pictures has no locked pages; an empty image is not a lock.
    if (!ui || !picture)
        return false;
    // Compares the pictures themselves, not their names. An unset lock cannot match, because
    // picture is not null here.
    return picture == ui->environmentLocked || picture == ui->levelsLocked;
}

bool isNamedLikeRiderLock(const PictureRef& picture) {
    const UIManager* ui = UIManager::Instance();
    // environmentLocked is dereferenced below, so it has to be set.
    if (!ui || !picture || !ui->environmentLocked)
        return false;
    return picture->name == ui->environmentLocked->name;
}

void refreshRiderLock() {
    if (UIManager* ui = UIManager::Instance())
        ui->UnLocked_Player();
}

} // namespace bullride::selection
