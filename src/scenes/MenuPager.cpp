/*
 * Builds the swipeable page windows of the menu's choice screens, along with small helpers the
 * other menu screens share. The pager function makes a window with a PageScroller, adds the pages
 * one by one, and wires dots, arrows, select buttons and information lines to the scroller. It
 * returns a Pager whose pages, stages and labels run in page order, so one index finds all three.
 * The stages come back without models; the caller fills them.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ModelView.h"
#include "menus/PageInformations.h"
#include "menus/UI_SlideIn.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "shops/PageScroller.h"
#include "widgets/DragArea.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIRect.h"
#include "widgets/UIText.h"
#include "widgets/UIToggle.h"

namespace bullride::menu {

namespace {
constexpr float kArrowX = 242;
constexpr float kDotStep = 30;
constexpr float kLineStep = 34;
const Colour kArrow{0.10f, 0.07f, 0.05f, 0.75f};
const Colour kLabel{0.05f, 0.03f, 0.02f, 0.85f};
const Colour kMuted{0.85f, 0.80f, 0.72f, 1};

GameObject& page(Build& b, GameObject& content, const std::string& name, const PageContent& shows,
                 const PagerPlace& place, Pager& out) {
    GameObject& p = b.e.create(name, {}, &content);
    p.add<UIRect>()->size = place.windowSize;
    p.add<UIImage>()->picture = shows.picture;
    kit::text(b.e, p, name + "Title", shows.title, kTop, {0, -38}, {380, 50}, 34, kCream);
    GameObject& stage = b.e.create(name + "Stage", {}, &p);
    auto* stageRect = stage.add<UIRect>();
    stageRect->anchoredPosition = {0, -22};
    // Together with the shift of -22 this leaves 86 units free at the top for the title and 42 at
    // the bottom. A window of 460 by 400 gets a stage of 440 by 272.
    stageRect->size = {place.windowSize.x - 20, place.windowSize.y - 128};
    stage.add<ModelView>();
    out.stages.push_back(&stage);

    auto* info = p.add<PageInformations>();
    info->stings = shows.information;
    GameObject* label = nullptr;
    if (!shows.lockLabel.empty()) {
        label = &lockLabel(b, p, name + "LockLabel", shows.lockLabel, 40);
        info->text = label;
    }
    // Pushed even when null, so that labels keeps one entry per page and its indices match those
    // of pages and stages.
    out.labels.push_back(label);
    return p;
}
} // namespace

std::string upper(std::string s) {
    // Changes the letters a to z alone; digits, signs and the bytes of accented letters pass
    // through as they are. The string is a copy, so the caller's text is untouched.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

void onClick(GameObject& button, std::function<void()> action) {
    // Adds to the button's actions and does not replace them, so calling this twice on a button
    // leaves both in its list. The object must carry a UIButton.
    button.get<UIButton>()->onClick.push_back(std::move(action));
}

void header(Build& b, GameObject& screen, const std::string& title, std::function<void()> back) {
    // Between the back button and a button on the right.
    kit::text(b.e, screen, screen.name() + "Title", title, kTop, {0, -136}, {320, 60}, 34, kGold);
    onClick(kit::iconButton(b.e, screen, "BackButton", "", "IconLeft", {0, 1}, {56, -136}, {80, 80},
                            kArrow),
            std::move(back));
}

GameObject& slidingBody(Build& b, GameObject& screen, const std::string& name) {
    GameObject& body = b.e.create(name, {}, &screen);
    auto* rect = body.add<UIRect>();
    // As large as the whole layout, so that what is anchored to an edge of the body lands at that
    // edge of the layout.
    rect->size = {kit::kLayoutWidth, kit::kLayoutHeight};
    auto* slide = body.add<UI_SlideIn>();
    slide->slideType = SlideType::FromRight;
    slide->smooth = 0.3f;
    return body;
}

GameObject& lockLabel(Build& b, GameObject& page, const std::string& name, const std::string& text,
                      float fromBottom) {
    GameObject& label = kit::panel(b.e, page, name, kBottom, {0, fromBottom}, {360, 50}, kLabel,
                                   makePicture("RoundPanel"));
    kit::icon(b.e, label, name + "Icon", "IconLock", {0, 0.5f}, {30, 0}, 34);
    // Shifted 16 to the right to make room for the padlock: the text box starts 46 units into the
    // 360 wide label, and the padlock ends at 47.
    kit::text(b.e, label, name + "Text", text, kCentre, {16, 0}, {300, 44}, 24, kGold);
    return label;
}

Pager pager(Build& b, GameObject& parent, const std::string& name,
            const std::vector<PageContent>& pages, const std::string& selectLabel,
            int informationLines, const PagerPlace& place) {
    Pager out;
    GameObject& window = kit::panel(b.e, parent, name + "Pager", kCentre, place.windowPos,
                                    place.windowSize, kCard, makePicture("RoundPanel"));
    GameObject& content = b.e.create(name + "Pages", {}, &window);
    content.add<UIRect>();
    window.add<DragArea>();
    auto* scroller = window.add<PageScroller>();
    scroller->content = &content;
    scroller->useFastSwipe = true;
    // A page lands in about a quarter of a second, as a phone's do.
    scroller->transitionSpeed = 12.0f;
    scroller->activeItsButton = true;
    scroller->show_Information = informationLines > 0;
    out.scroller = scroller;

    // Centres the row of dots under the window: three pages give -30, 0 and 30, and a single page
    // gives 0.
    const float firstDot = -kDotStep * static_cast<float>(pages.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string n = name + "Page" + std::to_string(i);
        out.pages.push_back(&page(b, content, n, pages[i], place, out));
        // With no select label the selects list stays empty, so it can be indexed by page just
        // when a label was given. The buttons hang from the parent and all lie at the same spot,
        // one per page.
        if (!selectLabel.empty())
            out.selects.push_back(&kit::iconButton(b.e, parent, n + "Select", selectLabel,
                                                   "IconPlay", kCentre, {0, place.selectY},
                                                   {320, 96}, kGreen, 38));
        GameObject& dot = kit::panel(b.e, parent, n + "Dot", kCentre,
                                     {firstDot + kDotStep * static_cast<float>(i), place.dotsY},
                                     {16, 16}, kGold, makePicture("RoundPanel"));
        scroller->pagination.push_back(dot.add<UIToggle>());
    }
    // Handed over after the loop, when both lists are complete.
    scroller->pages = out.pages;
    scroller->buttons = out.selects;

    scroller->previousButton =
        kit::iconButton(b.e, parent, name + "PreviousButton", "", "IconLeft", kCentre,
                        {-kArrowX, place.windowPos.y}, {52, 110}, kArrow)
            .get<UIButton>();
    scroller->nextButton = kit::iconButton(b.e, parent, name + "NextButton", "", "IconRight",
                                           kCentre, {kArrowX, place.windowPos.y}, {52, 110}, kArrow)
                               .get<UIButton>();
    // Each line sits 34 below the one before, so the third is 68 under firstLineY. The first is
    // larger and brighter, as a heading for the rest, and all start empty.
    for (int line = 0; line < informationLines; ++line)
        scroller->texts.push_back(
            &kit::text(b.e, parent, name + "Info" + std::to_string(line), "", kCentre,
                       {0, place.firstLineY - kLineStep * static_cast<float>(line)}, {460, 34},
                       line == 0 ? 28.0f : 24.0f, line == 0 ? kCream : kMuted));
    return out;
}

} // namespace bullride::menu
