/*
 * Builds a small selection screen in the engine and checks that its page scroller keeps the menu's
 * shared state on the page in view. A test sets the fixture's options, calls load() to build the
 * scene from them, moves the scroller by call, drag, flick or dot, and reads back the UIManager's
 * pagNo and activePage, the select buttons, the models and the texts. Options are read during
 * load(), so they must be set before it. The handles into the scene belong to the latest load().
 */
#include "support/EngineFixture.h"
#include "support/PageDrag.h"

#include "engine/GameObject.h"
#include "menus/PageInformations.h"
#include "shops/PageScroller.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"
#include "widgets/UIToggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bullride {
namespace {

using testing::EngineFixture;
using testing::PageDrag;

// One selection screen of three pages, each with its select button, its model behind it and
// its information texts, around the menu's UIManager.
class PageScrollerTest : public EngineFixture {
protected:
    // build() hands this picture and the next to the UIManager as its lock pictures; a page that
    // carries either counts as locked.
    PictureRef envLocked = makePicture("envLocked");
    PictureRef levelLocked = makePicture("levelLocked");
    PictureRef open = makePicture("open");

    // Settings of the scene built by load().
    std::vector<PictureRef> pictures{open, open, open};
    // Makes the scroller start on the page stored under keys::envSel, if that is one of its pages.
    bool restore = false;
    // When false, the scroller still writes pagNo but leaves the buttons, models, texts and
    // activePage alone.
    bool activeItsButton = true;
    bool showBull = true;
    bool showInformation = true;
    // Makes build() share the pages with the UIManager and add rider models and an unlock button,
    // so that its rider lock has something to work on.
    bool isCharSel = false;
    bool useFastSwipe = false;
    // A second scroller of three open pages on a screen of its own, hidden at first.
    bool secondScreen = false;

    // A test may call this several times. Each call builds scene 0 anew, so pointers kept from an
    // earlier load must not be used; finger is made last because it needs the new scroller's drag
    // area.
    void load() {
        engine->registerScene(0, [this](Engine& e) { build(e); });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
        finger = std::make_unique<PageDrag>(PageDrag{*engine, *scroller->dragArea});
    }
    // Gives a glide at most 300 frames, so one that never ends fails the test instead of hanging
    // it.
    void settle() {
        for (int i = 0; i < 300 && scroller->moving(); ++i)
            frames(1);
        ASSERT_FALSE(scroller->moving());
    }

    // The select buttons: "-" hidden, "on" shown and interactable, "off" shown but not.
    std::string buttonStates() const {
        std::string out;
        for (GameObject* b : scroller->buttons) {
            if (!out.empty())
                out += " ";
            out += !b->activeSelf() ? "-" : (b->get<UIButton>()->interactable ? "on" : "off");
        }
        return out;
    }
    // One digit for each page's model, in page order: "110" means that the first two are active
    // and the third is hidden.
    std::string shownModels() const {
        std::string out;
        for (GameObject* m : scroller->bulls)
            out += m->activeSelf() ? "1" : "0";
        return out;
    }
    std::string infoTexts() const { return texts[0]->text + "/" + texts[1]->text; }
    GameObject* page(int i) const { return scroller->pages[static_cast<std::size_t>(i)]; }

public:
    // Handles into the scene; the table of moves reaches them too.
    UIManager* ui = nullptr;
    PageScroller* scroller = nullptr;
    // Set by build() only when secondScreen is on, as is otherScreen.
    PageScroller* other = nullptr;
    GameObject* screen = nullptr;
    GameObject* otherScreen = nullptr;
    std::vector<UIText*> texts;
    std::vector<GameObject*> riderModels;
    std::unique_ptr<PageDrag> finger;

private:
    // Adds a page, a select button, a model and a dot for each picture. The four lists run in
    // step, so entry i of each belongs to page i. Only the pages lie under the content; the rest
    // hang from the screen itself and are hidden with it.
    PageScroller& addScroller(Engine& e, GameObject& parent, const std::string& name,
                              const std::vector<PictureRef>& pics) {
        GameObject& window = e.create(name, "", &parent);
        window.add<UIRect>()->size = {540.0f, 400.0f};
        GameObject& content = e.create(name + "Content", "", &window);
        auto* s = window.add<PageScroller>();
        for (std::size_t i = 0; i < pics.size(); ++i) {
            const std::string n = name + std::to_string(i);
            GameObject& p = e.create(n, "", &content);
            p.add<UIImage>()->picture = pics[i];
            p.add<PageInformations>()->stings = {n + " name", n + " reward"};
            s->pages.push_back(&p);
            s->buttons.push_back(&e.create(n + "Select", "", &parent));
            s->buttons.back()->add<UIButton>();
            GameObject& model = e.create(n + "Model", "", &parent);
            // Models start hidden, so a "1" in shownModels() means that the scroller has shown
            // that model.
            model.setActive(false);
            s->bulls.push_back(&model);
            s->pagination.push_back(e.create(n + "Dot", "", &parent).add<UIToggle>());
        }
        s->activeItsButton = activeItsButton;
        s->showBull = showBull;
        s->show_Information = showInformation;
        // With a second screen, both scrollers write to these same two text objects, just as they
        // share one UIManager.
        s->texts = texts;
        return *s;
    }

    void build(Engine& e) {
        // build() runs again on each load(), and riders of the scene before would otherwise stay
        // at the front of the list.
        riderModels.clear();
        ui = e.create("UI").add<UIManager>();
        ui->environmentLocked = envLocked;
        ui->levelsLocked = levelLocked;
        ui->environmentUnLocked = {open};
        texts = {e.create("InfoName").add<UIText>(), e.create("InfoReward").add<UIText>()};
        screen = &e.create("EnvSelection");
        scroller = &addScroller(e, *screen, "Env", pictures);
        scroller->restorePage = restore;
        scroller->restoreKey = std::string(keys::envSel);
        scroller->isCharSel = isCharSel;
        scroller->useFastSwipe = useFastSwipe;
        if (isCharSel) {
            // The rider pages: UIManager's rider lock works on the same page objects.
            ui->charactersPages = scroller->pages;
            for (int i = 0; i < 3; ++i)
                riderModels.push_back(&e.create("Rider" + std::to_string(i)));
            ui->players = riderModels;
            ui->unlockBtn = {&e.create("UnlockBtn")};
        }
        if (secondScreen) {
            otherScreen = &e.create("BullSelection");
            // Hidden before its scroller is added, so that the scroller does not wake, and write
            // pagNo, until a test shows this screen.
            otherScreen->setActive(false);
            other = &addScroller(e, *otherScreen, "Bull", {open, open, open});
        }
    }
};

struct LockCase {
    const char* name;
    int picture; // 0 open, 1 environment lock, 2 level lock, 3 none
    const char* buttons;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class PageScrollerLockTest : public PageScrollerTest,
                             public ::testing::WithParamInterface<LockCase> {};

TEST_P(PageScrollerLockTest, OnlyThePageInViewHasItsSelectButtonUsableWhenOpen) {
    // Indexed by LockCase::picture. A page with no picture at all counts as open, so its button is
    // usable.
    const PictureRef choice[] = {open, envLocked, levelLocked, nullptr};
    pictures[0] = choice[GetParam().picture];
    load();
    EXPECT_EQ(buttonStates(), GetParam().buttons);
    EXPECT_EQ(ui->activePage, page(0));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PageScrollerLockTest,
                         ::testing::Values(LockCase{"Open", 0, "on - -"},
                                           LockCase{"EnvironmentLock", 1, "off - -"},
                                           LockCase{"LevelLock", 2, "off - -"},
                                           LockCase{"NoPicture", 3, "on - -"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageScrollerTest, NextAndPreviousWritePagNoAndRefreshAtOnce) {
    pictures = {open, open, levelLocked};
    load();
    EXPECT_EQ(ui->pagNo, 0);
    EXPECT_EQ(shownModels(), "100");
    scroller->nextPage();
    EXPECT_EQ(ui->pagNo, 1) << "before the glide ends";
    EXPECT_EQ(buttonStates(), "- on -");
    EXPECT_EQ(ui->activePage, page(1));
    EXPECT_EQ(shownModels(), "110") << "other pages' models are left as they are";
    // An open page's image is cleared to leave the model behind it in view, while the locked page
    // further down keeps the default colour.
    EXPECT_EQ(page(1)->get<UIImage>()->colour, (Colour{0, 0, 0, 0}));
    EXPECT_EQ(infoTexts(), "Env1 name/Env1 reward");

    // No frame is run between the moves, so this one starts before the glide of the last has ended
    // and must still count from page 1.
    scroller->nextPage();
    EXPECT_EQ(ui->pagNo, 2);
    EXPECT_EQ(buttonStates(), "- - off");
    EXPECT_EQ(shownModels(), "110") << "a locked page's model stays hidden";
    EXPECT_EQ(page(2)->get<UIImage>()->colour, (Colour{}));
    scroller->previousPage();
    EXPECT_EQ(ui->pagNo, 1);
    EXPECT_EQ(buttonStates(), "- on -");
}

TEST_F(PageScrollerTest, ARestoredPageTakesItsLockTestFromItself) {
    struct Case {
        PictureRef first, restored;
        const char* buttons;
        const char* models;
    };
    // The two cases swap the lock between page 0 and page 2. A scroller that tested the first page
    // instead of the restored one would get both wrong, giving "- - on" for the first case.
    for (const Case& c :
         {Case{open, levelLocked, "- - off", "000"}, Case{levelLocked, open, "- - on", "001"}}) {
        pictures = {c.first, open, c.restored};
        restore = true;
        store.setInt(keys::envSel, 2);
        load();
        EXPECT_EQ(ui->pagNo, 2);
        EXPECT_EQ(scroller->currentPage(), 2);
        EXPECT_EQ(buttonStates(), c.buttons);
        EXPECT_EQ(shownModels(), c.models);
        EXPECT_EQ(infoTexts(), "Env2 name/Env2 reward");
        EXPECT_EQ(ui->activePage, page(2)) << "once the scroller is on its page";
        // The first reveal waits for an open page; the first texts were written.
        EXPECT_EQ(scroller->firstTime, c.restored != open);
        EXPECT_FALSE(scroller->isFirstTime);
    }
}

TEST_F(PageScrollerTest, AStoredPageThatIsNoPageStartsOnTheFirst) {
    // The nearest values on either side of the valid range 0 to 2: one past the last page and one
    // before the first.
    for (int stored : {3, -1}) {
        log.clear();
        restore = true;
        store.setInt(keys::envSel, stored);
        load();
        EXPECT_EQ(ui->pagNo, 0) << stored;
        EXPECT_EQ(scroller->currentPage(), 0) << stored;
        EXPECT_EQ(buttonStates(), "on - -") << stored;
        EXPECT_EQ(log.count("PageScroller on Env: stored page " + std::to_string(stored) +
                            " under \"envSel\" is not one of its 3 pages, starting on page 0"),
                  1);
    }
}

// Every way of changing the page in view leaves pagNo and the select buttons on the new page,
// not only next and previous: the player must find the select button of the page they see.
struct MoveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and reach the scene
    // through the fixture they are given.
    void (*move)(PageScrollerTest&);
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class PageScrollerMoveTest : public PageScrollerTest,
                             public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PageScrollerMoveTest, PagNoAndTheButtonsFollowThePageInView) {
    // Lets the short drag of 150 turn the page. Without fast swipe even a slow drag of 200 falls
    // back, as the test after the table shows.
    useFastSwipe = true;
    load();
    GetParam().move(*this);
    // Some moves only decide their page as the scroller comes to rest, so the checks wait for that
    // in every case.
    settle();
    EXPECT_EQ(scroller->currentPage(), 1);
    EXPECT_EQ(ui->pagNo, 1);
    EXPECT_EQ(buttonStates(), "- on -");
    EXPECT_EQ(ui->activePage, page(1));
    EXPECT_EQ(infoTexts(), "Env1 name/Env1 reward");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PageScrollerMoveTest,
    ::testing::Values(
        MoveCase{"Next", [](PageScrollerTest& t) { t.scroller->nextPage(); }},
        MoveCase{"FastSwipe", [](PageScrollerTest& t) { t.finger->slowDrag(-150); }},
        MoveCase{"SlowDragThatSettles", [](PageScrollerTest& t) { t.finger->slowDrag(-600); }},
        MoveCase{"Flick", [](PageScrollerTest& t) { t.finger->flick(-60); }},
        MoveCase{"GoToPage", [](PageScrollerTest& t) { t.scroller->goToPage(1); }},
        MoveCase{"Dot", [](PageScrollerTest& t) { t.scroller->pagination[1]->toggle(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageScrollerTest, ASlowDragBackToItsPageChangesNothing) {
    load();
    // useFastSwipe is off by default, so the distance decides: 200 is too little to leave page 0,
    // where the table's 600 is enough.
    finger->slowDrag(-200);
    settle();
    EXPECT_EQ(ui->pagNo, 0);
    EXPECT_EQ(buttonStates(), "on - -");
}

TEST_F(PageScrollerTest, AScrollerShownAgainTakesPagNoBackFromAnotherScreens) {
    pictures = {open, levelLocked, open};
    secondScreen = true;
    load();
    scroller->nextPage();
    settle();
    ASSERT_EQ(ui->pagNo, 1);

    screen->setActive(false);
    otherScreen->setActive(true); // wakes and starts on its first page
    frames(1);
    // The UIManager has a single pagNo for both screens, so the second scroller's start overwrites
    // the 1 left by the first.
    EXPECT_EQ(ui->pagNo, 0);
    EXPECT_EQ(ui->activePage, other->pages[0]);
    EXPECT_EQ(PageScroller::instance, other);

    otherScreen->setActive(false);
    screen->setActive(true);
    // No frame has run since the screen came back, so the scroller must write its page as it is
    // shown again. Page 1 is the locked one here, which is why its button is "off".
    EXPECT_EQ(ui->pagNo, 1);
    EXPECT_EQ(ui->activePage, page(1));
    EXPECT_EQ(buttonStates(), "- off -");
}

TEST_F(PageScrollerTest, WithoutItsButtonsTheScrollerOnlyWritesPagNo) {
    activeItsButton = false;
    // With every page locked, a lock test that ran by mistake would show at once, as a button
    // turned from "on" to "off" or "-".
    pictures = {envLocked, envLocked, envLocked};
    load();
    scroller->nextPage();
    settle();
    EXPECT_EQ(ui->pagNo, 1);
    EXPECT_EQ(buttonStates(), "on on on") << "no select button touched";
    EXPECT_EQ(shownModels(), "000");
    EXPECT_EQ(ui->activePage, nullptr);
    EXPECT_EQ(texts[0]->text, "");
}

TEST_F(PageScrollerTest, TheRiderPagerLocksTheSecondRiderBeforeItsButtonIsTested) {
    for (int unlocked : {0, 1}) {
        store.setInt(keys::char2Unlocked, unlocked);
        isCharSel = true;
        // The models checked here are the riders in the UIManager's list, so the scroller's own
        // are left hidden.
        showBull = false;
        load();
        EXPECT_EQ(buttonStates(), "on - -") << unlocked;
        scroller->nextPage();
        EXPECT_EQ(buttonStates(), unlocked ? "- on -" : "- off -") << unlocked;
        // load() gave this page the open picture, so envLocked can only have been put there during
        // the move. The button is "off" only because that happened before its lock test.
        EXPECT_EQ(page(1)->get<UIImage>()->picture, unlocked ? open : envLocked) << unlocked;
        EXPECT_EQ(riderModels[1]->activeSelf(), unlocked == 1) << unlocked;
    }
}

TEST_F(PageScrollerTest, APageWithFewerTextsLeavesTheRestAsTheyWere) {
    load();
    // One string for two text objects: the second keeps "Env0 reward", written when the first page
    // was shown.
    page(1)->get<PageInformations>()->stings = {"only a name"};
    scroller->nextPage();
    EXPECT_EQ(infoTexts(), "only a name/Env0 reward");
}

TEST_F(PageScrollerTest, EnableButtonByName) {
    load();
    // Set directly while the scroller still stands on page 0, so the result shows that the
    // operation goes by the UIManager's pagNo and not by the page in view.
    ui->pagNo = 2;
    ASSERT_TRUE(scroller->callOperation("Enable_Button", {}));
    EXPECT_EQ(buttonStates(), "- - on");
}

} // namespace
} // namespace bullride
