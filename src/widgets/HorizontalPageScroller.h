#pragma once

#include "engine/Component.h"

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace bullride {

class DragArea;
class GameObject;
class UIButton;
class UIRect;
class UIToggle;

// Pages side by side behind a window, one page in view at a time: the scroller's own rectangle
// is the window, the children of `content` are the pages, and the content slides so that the
// page in view fills the window.
//
// Moves: previous/next controls, go to page, and drags of the scroller's DragArea. A drag holds
// the content under the finger (with a rubber-band pull past the first and last page). On
// release a fast swipe (when switched on) takes the next or previous page; otherwise a flick
// (release speed at least the swipe velocity threshold) carries on to the next page in its
// direction, and a slower release settles on the nearest page. After a release or a control
// the content glides to the page: each frame it covers the fraction transition speed x frame
// time of the way, and lands once closer than 0.1. Motion uses the unscaled frame time, so a
// paused game's menus still slide.
//
// Notifications: change start once per move (the first time the content leaves its page),
// page changed whenever the page in view changes (a control's target, or a release's choice),
// change end with the page once the content has settled.
class HorizontalPageScroller : public Component {
    BULLRIDE_COMPONENT(HorizontalPageScroller)
public:
    HorizontalPageScroller();

    // --- settings ---
    // The parent of the pages; null means the scroller's first child.
    GameObject* content = nullptr;
    // Page i sits at i x pageStep x the window's width, rounded down; 0 counts as 3.
    float pageStep = 1.0f;
    // The page in view when the scroller starts; negative counts as 0, past the end as the last.
    int startingPage = 0;
    float transitionSpeed = 7.5f;
    bool useFastSwipe = false;
    // A fast swipe is a drag of at least this distance and less than the window's width.
    float fastSwipeThreshold = 100.0f;
    // Release speed (layout units per second) from which a drag is a flick.
    float swipeVelocityThreshold = 100.0f;
    // Optional controls; each is interactable only while a page lies that way.
    UIButton* previousButton = nullptr;
    UIButton* nextButton = nullptr;
    // Optional: one toggle per page, only the page in view's switched on; a tap goes to its page.
    std::vector<UIToggle*> pagination;
    // The drag source; null means the scroller's own object's (one is added when it has none).
    DragArea* dragArea = nullptr;
    // Pages are seen, and touched, only inside the window; off lets the neighbours peek in.
    bool maskPages = true;

    // --- notifications ---
    std::vector<std::function<void()>> onChangeStart;
    std::vector<std::function<void(int)>> onPageChanged;
    std::vector<std::function<void(int)>> onChangeEnd;

    // --- moves ---
    void nextPage();
    void previousPage();
    // Moves to page n, 0 <= n < pageCount(); anything else is refused with a log line.
    void goToPage(int n);

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    // A move is under way: from its change start to its change end.
    bool moving() const { return moving_; }
    bool held() const { return held_; }
    // The content's x in the window (0 shows page 0; page i shows at -pagePosition(i)).
    float contentPosition() const { return position_; }
    float pagePosition(int page) const;
    float windowWidth() const;

    void awake() override;
    void start() override;
    void update(float dt) override;

protected:
    // The page in view has changed to `page`, after the page changed listeners.
    virtual void pageChanged(int /*page*/) {}

private:
    void exposeMoves();
    void wireControls();
    void layOutPages();
    bool layoutIsStale() const;
    void placeContent();
    // Raises change start unless a move is already under way.
    void beginMove();
    // Makes `page` the page in view and glides to it.
    void headFor(int page);
    void refreshControls();
    void glide(float dt);
    void sampleDrag(float dt);

    void dragBegan();
    void dragMoved(glm::vec2 delta);
    void dragEnded();
    float releaseVelocity() const;
    int nearestPage(float position) const;
    int flickTarget(float velocity) const;

    GameObject* contentObject() const;
    UIRect* contentRect() const;

    int currentPage_ = 0;
    float position_ = 0.0f;
    bool moving_ = false;
    bool gliding_ = false;
    bool held_ = false;
    float heldFrom_ = 0.0f;
    // Drag movement since the last frame, and per-frame samples of the last moments of a drag.
    float pendingDrag_ = 0.0f;
    struct DragSample {
        double at = 0.0;
        float seconds = 0.0f;
        float distance = 0.0f;
    };
    std::deque<DragSample> samples_;
    bool syncingPagination_ = false;
    // What the pages were last laid out for.
    float laidOutWidth_ = -1.0f;
    float laidOutHeight_ = -1.0f;
    int laidOutCount_ = -1;
};

} // namespace bullride
