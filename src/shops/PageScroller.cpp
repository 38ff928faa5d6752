#include "shops/PageScroller.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/PageInformations.h"
#include "menus/SelectionState.h"
#include "services/KeyValueStore.h"
#include "shops/UIManagerRiderUnlock.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <algorithm>
#include <cstddef>

namespace bullride {

PageScroller::PageScroller() {
    expose("Enable_Button", &PageScroller::Enable_Button);
}

void PageScroller::awake() {
    becomeInstance();
    if (restorePage)
        startingPage = restoredPage();
    // The pages are not laid out yet (the current page is still 0), but a select can be
    // clicked before the first frame lays them out: pagNo says the page start will show.
    selection::setPageNumber(pageStartShows());
    Enable_Button();
    HorizontalPageScroller::awake();
}

int PageScroller::restoredPage() const {
    const int stored = engine().store().getInt(restoreKey, 0);
    const int count = pageCount();
    if (stored >= 0 && stored < count)
        return stored;
    if (stored != 0)
        engine().log().warning("PageScroller on " + object().name() + ": stored page " +
                               std::to_string(stored) + " under \"" + restoreKey +
                               "\" is not one of its " + std::to_string(count) +
                               " pages, starting on page 0");
    return 0;
}

void PageScroller::start() {
    HorizontalPageScroller::start();
    publishPageInView();
}

void PageScroller::shown() {
    // Shown again: another screen's scroller may have written pagNo and activePage since.
    // Shown and hidden within one frame, it never started: its page is still the one it
    // starts on.
    if (started()) {
        publishPageInView();
        return;
    }
    // Its buttons were set for that page when it woke.
    selection::setPageNumber(pageStartShows());
    if (activeItsButton)
        selection::setActivePage(elementAt(pages, pageStartShows()));
}

int PageScroller::pageStartShows() const {
    const int count = pageCount();
    return count > 0 ? std::clamp(startingPage, 0, count - 1) : 0;
}

void PageScroller::pageChanged(int /*page*/) {
    publishPageInView();
}

void PageScroller::publishPageInView() {
    selection::setPageNumber(currentPage());
    Enable_Button();
}

// --- the button refresh ---

void PageScroller::Enable_Button() {
    if (!activeItsButton)
        return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (isCharSel)
            if (UIManagerRiderUnlock* riderLock = UIManagerRiderUnlock::Instance())
                riderLock->UnLocked_Player();
        refreshButton(i);
    }
    if (show_Information)
        fillInformation();
    selection::setActivePage(elementAt(pages, currentPage()));
}

void PageScroller::refreshButton(std::size_t i) {
    GameObject* button = buttons[i];
    if (static_cast<int>(i) != selection::pageNumber()) {
        setShown(button, false);
        return;
    }
    // The lock test is made on the page whose button this is.
    const UIImage* page = imageOf(elementAt(pages, static_cast<int>(i)));
    const bool locked = page && selection::isLockPicture(page->picture);
    setShown(button, true);
    setInteractable(button, !locked);
    if (!locked && showBull)
        revealModel();
}

void PageScroller::revealModel() {
    const int p = firstTime ? selection::pageNumber() : currentPage();
    firstTime = false;
    // Transparent, so that the model behind the page shows.
    if (UIImage* image = imageOf(elementAt(pages, p)))
        image->colour = Colour{0, 0, 0, 0};
    setShown(elementAt(bulls, p), true);
}

void PageScroller::fillInformation() {
    const int p = isFirstTime ? selection::pageNumber() : currentPage();
    isFirstTime = false;
    const GameObject* page = elementAt(pages, p);
    const PageInformations* info = page ? page->get<PageInformations>() : nullptr;
    if (!info)
        return;
    // A page with fewer texts than the screen leaves the rest as they were.
    for (std::size_t j = 0; j < texts.size() && j < info->stings.size(); ++j)
        if (texts[j])
            texts[j]->text = info->stings[j];
}

} // namespace bullride
