#include "scenes/UnsavedProgressBanner.h"

#include "engine/Colour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/UnsavedProgressNotice.h"
#include "scenes/SceneKit.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"

#include <string>

namespace bullride {

void buildUnsavedProgressBanner(Engine& e) {
    // A canvas of its own, made last, so the banner lies over every screen of the scene.
    GameObject& canvas = kit::canvas(e, "NoticeCanvas");
    // Below the ride's bars and the menu's top bar, over the crowd and the title.
    GameObject& banner = kit::button(e, canvas, "UnsavedProgressBanner", "", {0.5f, 1.0f},
                                     {0, -262}, {500, 136}, {0.62f, 0.12f, 0.08f, 0.96f});
    const Colour cream{1.0f, 0.95f, 0.86f, 1};
    UIText& title = kit::text(e, banner, "UnsavedProgressTitle", "Progress cannot be saved",
                              {0.5f, 1.0f}, {0, -26}, {480, 40}, 29, cream);
    UIText& detail = kit::text(e, banner, "UnsavedProgressText",
                               "What you earn now is lost when the game closes.", {0.5f, 0.0f},
                               {0, 60}, {480, 30}, 21, cream);
    kit::text(e, banner, "UnsavedProgressHint", "Tap to hide", {0.5f, 0.0f}, {0, 24}, {480, 26}, 18,
              {1.0f, 0.85f, 0.55f, 1});
    banner.setActive(false);
    auto* notice = canvas.add<UnsavedProgressNotice>();
    notice->banner = &banner;
    notice->title = &title;
    notice->detail = &detail;
    banner.get<UIButton>()->onClick.push_back([notice] { notice->Dismiss(); });
}

} // namespace bullride
