/*
 * Turns button clicks, pagination taps, direct calls and drags into one horizontal offset, which
 * is written to the content's rectangle. Controls are wired in awake; start then lays out the
 * pages and sets the first offset without raising notifications. Page changes pass through
 * beginMove and headFor, which choose the target and switch on the glide. Drag events shift the
 * offset directly, while update samples their movement so that the release can judge its speed.
 * Each update renews a stale layout, then samples a held drag or advances the glide, and places
 * the content last.
 */
#include "widgets/HorizontalPageScroller.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "widgets/DragArea.h"
#include "widgets/Listeners.h"
#include "widgets/UIButton.h"
#include "widgets/UIRect.h"
#include "widgets/UIToggle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bullride {

namespace {

// The content lands on its page once closer than this.
constexpr float kLandingDistance = 0.1f;
// A release's speed is measured over the drag's last moments.
constexpr double kVelocityWindowSeconds = 0.1;
// Past the first or last page the content follows the finger at this fraction of its movement.
constexpr float kRubberBand = 1.0f / 3.0f;
// A page step of 0 spaces pages this many windows apart.
constexpr float kZeroStep = 3.0f;

} // namespace

HorizontalPageScroller::HorizontalPageScroller() {
    exposeMoves();
}

void HorizontalPageScroller::exposeMoves() {
    expose("Next_Page", &HorizontalPageScroller::nextPage);
    expose("Previous_Page", &HorizontalPageScroller::previousPage);
    expose("Go_To_Page", &HorizontalPageScroller::goToPage);
}

// --- layout ---

GameObject* HorizontalPageScroller::contentObject() const {
    if (content)
        return content;
    const auto& children = object().children();
    return children.empty() ? nullptr : children.front();
}

UIRect* HorizontalPageScroller::contentRect() const {
    GameObject* c = contentObject();
    return c ? c->get<UIRect>() : nullptr;
}

int HorizontalPageScroller::pageCount() const {
    const GameObject* c = contentObject();
    return c ? static_cast<int>(c->children().size()) : 0;
}

float HorizontalPageScroller::windowWidth() const {
    const UIRect* rect = object().get<UIRect>();
    return rect ? rect->size.x : 0.0f;
}

// With a 720 wide window, page 2 sits at 1440 for a step of 1, and at 4320 for a step of 0, which
// counts as 3.
float HorizontalPageScroller::pagePosition(int page) const {
    const float step = pageStep == 0.0f ? kZeroStep : pageStep;
    return std::floor(static_cast<float>(page) * step * windowWidth());
}

bool HorizontalPageScroller::layoutIsStale() const {
    const UIRect* rect = object().get<UIRect>();
    const float h = rect ? rect->size.y : 0.0f;
    return windowWidth() != laidOutWidth_ || h != laidOutHeight_ || pageCount() != laidOutCount_;
}

void HorizontalPageScroller::layOutPages() {
    GameObject* c = contentObject();
    const UIRect* window = object().get<UIRect>();
    const float w = windowWidth();
    const float h = window ? window->size.y : 0.0f;
    // Recorded before the early return, so a scroller without content is not laid out again on
    // every frame.
    laidOutWidth_ = w;
    laidOutHeight_ = h;
    laidOutCount_ = pageCount();
    if (!c)
        return;
    UIRect* contentArea = c->get<UIRect>();
    if (!contentArea)
        contentArea = c->add<UIRect>();
    const int count = pageCount();
    contentArea->anchor = {0.0f, 0.5f};
    contentArea->pivot = {0.0f, 0.5f};
    // Reaches from the first page's left edge to the last page's right edge: three pages in a 720
    // wide window at step 1 give 1440 + 720 = 2160.
    contentArea->size = {count > 0 ? pagePosition(count - 1) + w : 0.0f, h};
    const auto children = c->children();
    for (int i = 0; i < count; ++i) {
        GameObject* page = children[static_cast<std::size_t>(i)];
        UIRect* rect = page->get<UIRect>();
        if (!rect)
            rect = page->add<UIRect>();
        rect->anchor = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->size = {w, h};
        rect->anchoredPosition = {pagePosition(i), 0.0f};
    }
}

void HorizontalPageScroller::placeContent() {
    if (UIRect* rect = contentRect())
        rect->anchoredPosition = {position_, 0.0f};
}

// --- lifecycle ---

void HorizontalPageScroller::awake() {
    wireControls();
}

// Appends listeners without removing earlier ones, so it must run once: a second run would make
// each click of the next button move two pages.
void HorizontalPageScroller::wireControls() {
    if (previousButton)
        previousButton->onClick.push_back([this] { previousPage(); });
    if (nextButton)
        nextButton->onClick.push_back([this] { nextPage(); });
    for (std::size_t i = 0; i < pagination.size(); ++i) {
        UIToggle* dot = pagination[i];
        if (!dot)
            continue;
        // A dot's place in the list is its page number, so a null entry is skipped without
        // shifting the dots after it.
        const int page = static_cast<int>(i);
        dot->onValueChanged.push_back([this, page](bool on) {
            // Ignores changes that refreshControls makes itself; otherwise lighting the right dot
            // could be taken for a tap and start another move.
            if (syncingPagination_)
                return;
            if (on && page != currentPage_)
                goToPage(page);
            // A tap on the lit dot leaves it lit; a refused page lights the right one again.
            refreshControls();
        });
    }
    if (!dragArea)
        dragArea = object().get<DragArea>();
    if (!dragArea)
        dragArea = object().add<DragArea>();
    dragArea->onBeginDrag.push_back([this](glm::vec2) { dragBegan(); });
    dragArea->onDrag.push_back([this](glm::vec2, glm::vec2 delta) { dragMoved(delta); });
    dragArea->onEndDrag.push_back([this](glm::vec2) { dragEnded(); });
}

void HorizontalPageScroller::start() {
    const int count = pageCount();
    int page = std::max(startingPage, 0);
    if (count > 0)
        page = std::min(page, count - 1);
    else
        page = 0;
    currentPage_ = page;
    if (UIRect* window = object().get<UIRect>())
        window->clipsChildren = maskPages;
    // Comes before placeContent because it adds the content's rectangle when there is none, and
    // placeContent does nothing without one.
    layOutPages();
    if (windowWidth() <= 0.0f && count > 1)
        engine().log().warning("HorizontalPageScroller on " + object().name() +
                               ": no window width, every page sits at 0");
    position_ = -pagePosition(currentPage_);
    placeContent();
    refreshControls();
}

void HorizontalPageScroller::update(float /*dt*/) {
    // Menus slide in unscaled time: a paused game's pages still move.
    const float dt = engine().unscaledDeltaTime();
    // After a resize a resting scroller jumps to its page's new position. A gliding one needs no
    // correction, since glide works out its target afresh each frame.
    if (layoutIsStale()) {
        layOutPages();
        if (!held_ && !gliding_)
            position_ = -pagePosition(currentPage_);
    }
    if (held_)
        sampleDrag(dt);
    else
        glide(dt);
    placeContent();
}

// --- moves ---

void HorizontalPageScroller::beginMove() {
    if (moving_)
        return;
    // Set before the listeners run, so one that asks for a page at once does not raise a second
    // change start.
    moving_ = true;
    callListeners(onChangeStart);
}

void HorizontalPageScroller::headFor(int page) {
    // A control's move takes the content out of the finger's hold.
    held_ = false;
    samples_.clear();
    pendingDrag_ = 0.0f;
    // Switched on even when the page stays the same, because a drag may have left the content away
    // from it.
    gliding_ = true;
    if (page == currentPage_)
        return;
    // Updated before the controls and listeners, which then already see the new page as current.
    currentPage_ = page;
    refreshControls();
    callListeners(onPageChanged, page);
    pageChanged(page);
}

void HorizontalPageScroller::nextPage() {
    if (currentPage_ >= pageCount() - 1)
        return;
    beginMove();
    headFor(currentPage_ + 1);
}

void HorizontalPageScroller::previousPage() {
    if (currentPage_ <= 0)
        return;
    beginMove();
    headFor(currentPage_ - 1);
}

void HorizontalPageScroller::goToPage(int n) {
    if (n < 0 || n >= pageCount()) {
        engine().log().warning("HorizontalPageScroller on " + object().name() + ": no page " +
                               std::to_string(n) + " of " + std::to_string(pageCount()));
        return;
    }
    // Exact comparison works because a landing assigns the target itself. The current page is
    // still accepted while the content is away from it, which brings the content back.
    const bool resting = !moving_ && position_ == -pagePosition(n);
    if (n == currentPage_ && resting)
        return;
    beginMove();
    headFor(n);
}

void HorizontalPageScroller::refreshControls() {
    const int count = pageCount();
    // With no pages both buttons go off: 0 > 0 and 0 < -1 are false.
    if (previousButton)
        previousButton->interactable = currentPage_ > 0;
    if (nextButton)
        nextButton->interactable = currentPage_ < count - 1;
    syncingPagination_ = true;
    for (std::size_t i = 0; i < pagination.size(); ++i)
        if (pagination[i])
            pagination[i]->setOn(static_cast<int>(i) == currentPage_);
    syncingPagination_ = false;
}

void HorizontalPageScroller::glide(float dt) {
    if (!gliding_)
        return;
    const float target = -pagePosition(currentPage_);
    // At speed 7.5 and a frame of 1/60 s the fraction is 0.125, so 720 units of way shrink to 630.
    // A frame of 0.2 s would give 1.5; the clamp makes it land instead of overshooting.
    const float fraction = std::clamp(transitionSpeed * dt, 0.0f, 1.0f);
    position_ += (target - position_) * fraction;
    if (std::abs(target - position_) >= kLandingDistance)
        return;
    position_ = target;
    gliding_ = false;
    if (!moving_)
        return;
    // Cleared before the listeners run, so a move started from one of them raises its own change
    // start.
    moving_ = false;
    callListeners(onChangeEnd, currentPage_);
}

// --- drags ---

void HorizontalPageScroller::dragBegan() {
    if (!enabled() || pageCount() == 0)
        return;
    // Touching a gliding content halts it, since update does not glide while held. The move stays
    // under way, so letting go without dragging still settles on a page.
    held_ = true;
    heldFrom_ = position_;
    pendingDrag_ = 0.0f;
    samples_.clear();
}

void HorizontalPageScroller::dragMoved(glm::vec2 delta) {
    if (!held_ || delta.x == 0.0f)
        return;
    beginMove();
    const float first = 0.0f;
    const float last = -pagePosition(pageCount() - 1);
    const float before = position_;
    float next = before + delta.x;
    // Past either end the pull weakens.
    if (next > first)
        next = std::max(before, first) + (next - std::max(before, first)) * kRubberBand;
    else if (next < last)
        next = std::min(before, last) + (next - std::min(before, last)) * kRubberBand;
    position_ = next;
    // The finger's full movement is kept, so the rubber band does not lower the measured release
    // speed.
    pendingDrag_ += delta.x;
}

void HorizontalPageScroller::sampleDrag(float dt) {
    // Frames without movement are sampled too, so a finger that pauses before letting go brings
    // the speed down.
    samples_.push_back({engine().unscaledTime(), dt, pendingDrag_});
    pendingDrag_ = 0.0f;
    // Keep only the drag's last moments.
    float covered = 0.0f;
    for (const DragSample& s : samples_)
        covered += s.seconds;
    // Drops the oldest sample only while the rest still span the window: of frames of 0.04 s,
    // three stay, as two would cover just 0.08 s.
    while (samples_.size() > 1 && covered - samples_.front().seconds >= kVelocityWindowSeconds) {
        covered -= samples_.front().seconds;
        samples_.pop_front();
    }
}

// Signed, negative leftward: 90 units to the left over 0.12 s give -750 units per second.
float HorizontalPageScroller::releaseVelocity() const {
    float distance = pendingDrag_;
    float seconds = 0.0f;
    for (const DragSample& s : samples_) {
        distance += s.distance;
        seconds += s.seconds;
    }
    // Movement since the last frame counts as one more frame.
    if (pendingDrag_ != 0.0f || seconds <= 0.0f) {
        const float frame = engine().unscaledDeltaTime();
        // The fallback keeps the divisor above zero when the frame time is zero.
        seconds += frame > 0.0f ? frame : 1.0f / 60.0f;
    }
    return distance / seconds;
}

int HorizontalPageScroller::nearestPage(float position) const {
    int best = 0;
    // The offset is minus a page's position, so their sum is the distance. In a 720 wide window at
    // step 1, -400 is nearest page 1 (320 against 400); at -360 the tie keeps page 0.
    for (int p = 1; p < pageCount(); ++p)
        if (std::abs(position + pagePosition(p)) < std::abs(position + pagePosition(best)))
            best = p;
    return best;
}

int HorizontalPageScroller::flickTarget(float velocity) const {
    // Judged from where the content is, not from the current page: with pages 720 apart, a
    // leftward flick at 300 picks page 1 and at 800 page 2. The landing distance keeps the page
    // exactly under the window from counting as the next one.
    const float shown = -position_; // where the window's left edge is within the content
    const int count = pageCount();
    if (velocity < 0.0f) {
        // Leftward: the first page beyond the one under the window.
        for (int p = 0; p < count; ++p)
            if (pagePosition(p) > shown + kLandingDistance)
                return p;
        return count - 1;
    }
    for (int p = count - 1; p >= 0; --p)
        if (pagePosition(p) < shown - kLandingDistance)
            return p;
    return 0;
}

void HorizontalPageScroller::dragEnded() {
    // A control used during the drag has already ended the hold, and the release must not override
    // its page.
    if (!held_)
        return;
    // Read before the samples and pending movement are cleared, since it is computed from them.
    const float velocity = releaseVelocity();
    held_ = false;
    samples_.clear();
    pendingDrag_ = 0.0f;
    if (!moving_)
        return; // a touch that never moved the content
    const float moved = position_ - heldFrom_;
    const float distance = std::abs(moved);
    // Judged by net content travel, not speed. With a threshold of 100 and a 720 wide window, 150
    // to the left asks for the next page, while 720 or more is left to the flick rules below.
    if (useFastSwipe && distance >= fastSwipeThreshold && distance < windowWidth()) {
        if (moved < 0.0f)
            nextPage();
        else
            previousPage();
        // At the first or last page there is nowhere to go: back to the page.
        gliding_ = true;
        return;
    }
    const bool flick = std::abs(velocity) >= swipeVelocityThreshold;
    headFor(flick ? flickTarget(velocity) : nearestPage(position_));
}

} // namespace bullride
