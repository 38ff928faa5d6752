/*
 * Turns the name of a bench screen into a way to reach it, then walks that way one step a frame.
 * benchScreenNamed finds the name among the levels, the tutorial or the menu table and gives back
 * a scene, the taps and a pager. BenchScreenDriver is built on that result: every beforeFrame
 * makes one tap until none are left, and from then on counts frames and, with a pager, works its
 * drags. Loading the scene is left to the caller and has to come first.
 */
#include "common/BenchScreen.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "state/SceneLayout.h"
#include "widgets/DragArea.h"
#include "widgets/HorizontalPageScroller.h"
#include "widgets/UIButton.h"

#include <array>
#include <utility>

namespace bullride {

namespace {

struct NamedMenuScreen {
    const char* name;
    std::vector<std::string> taps;
    // Empty when the screen has nothing to slide; its "-sliding" name is then neither accepted nor
    // listed.
    const char* pager;
};

// The ways from the main menu, the first rider, arena and bull of each choice: open on any
// save.
const std::array<NamedMenuScreen, 6>& menuScreens() {
    static const std::array<NamedMenuScreen, 6> screens{{
        {"menu", {}, ""},
        {"riders", {"PlayButton"}, "RiderPager"},
        {"arenas", {"PlayButton", "RiderPage0Select"}, "ArenaPager"},
        {"bulls", {"PlayButton", "RiderPage0Select", "ArenaPage0Select"}, "Bull1Pager"},
        {"bull-shop", {"ShopButton"}, "BullShopPager"},
        {"rider-shop", {"ShopButton", "RiderShopTab"}, "RiderShopPager"},
    }};
    return screens;
}

constexpr std::string_view kSliding = "-sliding";
constexpr std::string_view kLevel = "level-";

} // namespace

std::optional<BenchScreen> benchScreenNamed(std::string_view name) {
    if (name == "tutorial")
        return BenchScreen{kTutorialScene, {}, ""};
    // Just one character may follow the prefix, so "level-12" goes on to the menu names and
    // matches none. "level-3" gives 3 and the scene kFirstLevelScene + 2; "level-0" is refused.
    if (name.size() == kLevel.size() + 1 && name.substr(0, kLevel.size()) == kLevel) {
        const int level = name.back() - '0';
        if (level >= 1 && level <= kLevelCount)
            return BenchScreen{kFirstLevelScene + level - 1, {}, ""};
        return std::nullopt;
    }
    // "riders-sliding" is looked up as "riders" and keeps its pager; plain "riders" finds the same
    // entry but leaves the pager empty, so the screen stays at rest.
    const bool sliding =
        name.size() > kSliding.size() && name.substr(name.size() - kSliding.size()) == kSliding;
    const std::string_view base = sliding ? name.substr(0, name.size() - kSliding.size()) : name;
    for (const NamedMenuScreen& s : menuScreens()) {
        if (base != s.name)
            continue;
        if (sliding && std::string_view(s.pager).empty())
            return std::nullopt;
        return BenchScreen{kMenuScene, s.taps, sliding ? s.pager : ""};
    }
    return std::nullopt;
}

std::string benchScreenNames() {
    std::string names;
    for (const NamedMenuScreen& s : menuScreens()) {
        names += std::string(names.empty() ? "" : " ") + s.name;
        if (!std::string_view(s.pager).empty())
            names += std::string(" ") + s.name + std::string(kSliding);
    }
    for (int level = 1; level <= kLevelCount; ++level)
        names += " " + std::string(kLevel) + std::to_string(level);
    return names + " tutorial";
}

BenchScreenDriver::BenchScreenDriver(Engine& engine, BenchScreen screen)
    : engine_(engine), screen_(std::move(screen)) {}

bool BenchScreenDriver::ready() const {
    // The frame of the last tap is not counted: "riders" has one tap, so this turns true after 1 +
    // 45 calls of beforeFrame.
    return tapsDone_ == screen_.taps.size() && framesOnScreen_ >= kSettleFrames;
}

bool BenchScreenDriver::beforeFrame(std::string& error) {
    if (tapsDone_ < screen_.taps.size())
        return tap(screen_.taps[tapsDone_++], error);
    ++framesOnScreen_;
    return screen_.pager.empty() || movePages(error);
}

bool BenchScreenDriver::tap(const std::string& name, std::string& error) {
    // Inactive buttons of the same name are passed over. The return right after the click also
    // means the loop never goes on over objects the click may have changed.
    for (GameObject* o : engine_.objects())
        if (UIButton* b = o->get<UIButton>(); b && o->name() == name && o->activeInHierarchy()) {
            b->press();
            b->release();
            b->click();
            return true;
        }
    error = "no active button named '" + name + "' on the way to the bench screen";
    return false;
}

bool BenchScreenDriver::movePages(std::string& error) {
    GameObject* window = engine_.findByName(screen_.pager, true);
    DragArea* area = window ? window->get<DragArea>() : nullptr;
    const HorizontalPageScroller* scroller =
        window ? window->get<HorizontalPageScroller>() : nullptr;
    if (!area || !scroller) {
        error = "no active pager named '" + screen_.pager + "' on the bench screen";
        return false;
    }
    // The count is already 1 on the first call, so a cycle starts at step 0. Steps 0 to 11 drag,
    // step 12 lets go, and 13 to 47 leave the pager to glide.
    const long step = (framesOnScreen_ - 1) % kCycleFrames;
    if (step == 0) {
        // Turn back at either end, so that every drag brings a page.
        const int last = scroller->pageCount() - 1;
        // With a single page both ends are true at once; the else keeps the second test from
        // undoing the first, so the direction just alternates from cycle to cycle.
        if (direction_ < 0 && scroller->currentPage() >= last)
            direction_ = 1;
        else if (direction_ > 0 && scroller->currentPage() <= 0)
            direction_ = -1;
        fingerX_ = 0.0f;
        area->beginDrag({fingerX_, 0.0f});
    }
    if (step < kDragFrames) {
        // Step 0 moves the finger too, so twelve moves of 170 / 12, about 14.2 each, add up to the
        // full 170 before the release.
        fingerX_ += static_cast<float>(direction_) * kDragDistance / kDragFrames;
        area->dragTo({fingerX_, 0.0f});
    } else if (step == kDragFrames) {
        area->endDrag({fingerX_, 0.0f});
    }
    return true;
}

} // namespace bullride
