#pragma once

#include "engine/SingleInstance.h"
#include "widgets/HorizontalPageScroller.h"

#include <string>
#include <vector>

namespace bullride {

class GameObject;
class UIText;

// The selection screens' page scroller: the base paging, plus what the menu needs of it. It
// tells UIManager which page is in view (pagNo, activePage), may restore its page from the
// store, shows the select button of the page in view only (not interactable on a locked page),
// reveals the open page's model, fills the information texts from the page, and on the rider
// pages refreshes the rider lock.
//
// Every change of the page in view (next, previous, a fast swipe, a drag's release, go to
// page) writes pagNo and refreshes the buttons at once, and so do the start on its page and
// every showing again: all the menu's scrollers share pagNo and activePage, so the select
// button in view is always the page in view's, and a selection always reads that page.
class PageScroller : public HorizontalPageScroller, public SingleInstance<PageScroller> {
    BULLRIDE_COMPONENT(PageScroller)
public:
    // instance: the scroller that woke last.
    PageScroller();

    bool firstTime = true;
    bool isFirstTime = true;
    std::vector<UIText*> texts;
    bool show_Information = false;
    std::vector<GameObject*> bulls;
    bool showBull = false;
    bool isCharSel = false;
    std::vector<GameObject*> pages;
    bool activeItsButton = false;
    std::vector<GameObject*> buttons;
    // Start on the page stored under restoreKey.
    bool restorePage = false;
    std::string restoreKey;

    void Enable_Button();

    void awake() override;
    void start() override;
    void shown() override;

protected:
    void pageChanged(int page) override;

private:
    int restoredPage() const;
    // The page start puts in view: startingPage, within the pages.
    int pageStartShows() const;
    void refreshButton(std::size_t i);
    void revealModel();
    void fillInformation();
    // Writes the page in view into pagNo and runs the button refresh.
    void publishPageInView();
};

} // namespace bullride
