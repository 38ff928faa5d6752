/*
 * Checks when a selection page shows or hides its lock label, by swapping the page's picture and
 * running a frame. The two kinds of page differ: a rider page compares picture names and switches
 * the label both ways, while another page compares the pictures themselves and hides the label
 * once.
 */
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "menus/PageInformations.h"
#include "uimanager/UIManager.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

namespace bullride::testing {
namespace {

// A selection page with its lock label, shown as the scene made it, beside the menu's
// UIManager and its lock pictures.
class PageInformationsTest : public EngineFixture {
protected:
    PictureRef envLocked = makePicture("envLocked");
    PictureRef levelLocked = makePicture("levelLocked");
    PictureRef open = makePicture("open");

    // The label object is created even when withLabel is false, so a test can still see that
    // nobody touched it. Each call builds the scene again with new objects, which makes image,
    // label and info from an earlier load stale.
    void load(bool isChar, PictureRef first, bool withLabel = true) {
        engine->registerScene(0, [=, this](Engine& e) {
            UIManager* ui = e.create("UI").add<UIManager>();
            ui->environmentLocked = envLocked;
            ui->levelsLocked = levelLocked;
            GameObject& page = e.create("Page");
            image = page.add<UIImage>();
            image->picture = first;
            label = &e.create("LockLabel", "", &page);
            info = page.add<PageInformations>();
            info->isChar = isChar;
            info->text = withLabel ? label : nullptr;
        });
        ASSERT_TRUE(engine->loadSceneImmediately(0));
    }
    // Shows the page's picture for a frame; the label as it is then.
    bool labelWith(const PictureRef& picture) {
        image->picture = picture;
        frames(1);
        return label->activeSelf();
    }

    UIImage* image = nullptr;
    GameObject* label = nullptr;
    PageInformations* info = nullptr;
};

TEST_F(PageInformationsTest, ARiderPageShowsItsLabelExactlyWhileItsPictureIsNamedLikeTheLock) {
    load(true, open);
    EXPECT_FALSE(labelWith(open));
    // This is a second picture with the same name as the lock, so a comparison of the pictures
    // themselves would hide the label here.
    EXPECT_TRUE(labelWith(makePicture("envLocked"))) << "compared by name";
    EXPECT_FALSE(labelWith(levelLocked));
    EXPECT_TRUE(labelWith(envLocked));
    EXPECT_FALSE(labelWith(nullptr));
}

TEST_F(PageInformationsTest, AnotherPageHidesItsLabelForGoodOnceOpen) {
    load(false, levelLocked);
    EXPECT_TRUE(info->isTexted);
    EXPECT_TRUE(labelWith(levelLocked)) << "a locked page keeps the label the scene gave it";
    EXPECT_TRUE(labelWith(envLocked));
    EXPECT_TRUE(labelWith(envLocked));
    EXPECT_FALSE(labelWith(open));
    // The same lock picture kept the label a few frames earlier; having been open once is what
    // makes the difference.
    EXPECT_FALSE(labelWith(levelLocked)) << "nothing shows it again";
}

TEST_F(PageInformationsTest, AnotherPageTellsTheLockByThePictureItself) {
    struct Case {
        const char* name;
        PictureRef picture;
        bool labelStays;
    };
    // The copy and the missing picture both count as open here, because neither is one of the two
    // lock pictures held by the UIManager.
    for (const Case& c : {Case{"level lock", levelLocked, true},
                          Case{"environment lock", envLocked, true}, Case{"open", open, false},
                          Case{"a copy named like the lock", makePicture("levelLocked"), false},
                          Case{"no picture", nullptr, false}}) {
        load(false, c.picture);
        frames(1);
        EXPECT_EQ(label->activeSelf(), c.labelStays) << c.name;
    }
}

TEST_F(PageInformationsTest, APageWithoutALabelDoesNothing) {
    load(false, open, false);
    EXPECT_FALSE(info->isTexted);
    EXPECT_TRUE(labelWith(open));
}

} // namespace
} // namespace bullride::testing
