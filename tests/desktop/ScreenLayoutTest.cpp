// Every screen of every scene laid out as a player sees it: no text set wider than its box, no
// box of a text or a control past the edge of the screen, and no two controls on top of each
// other, at the smallest and largest windows and at a phone's screen.
#include "support/EngineFixture.h"

#include "engine/GameObject.h"
#include "render/TextRaster.h"
#include "render/UiLayout.h"
#include "scenes/GameScenes.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/UIButton.h"
#include "widgets/UIText.h"
#include "widgets/UIToggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bullride::testing {
namespace {

struct Fault {
    std::string where;
};

// True only when the boxes share more than slack on both axes, so boxes that merely touch do not
// overlap. With a slack of 1, a box ending at 100 and one starting at 99.5 pass as separate.
bool overlaps(const ScreenRect& a, const ScreenRect& b, float slack) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width &&
           a.y + slack < b.y + b.height && b.y + slack < a.y + a.height;
}

// Here slack works the other way and widens the outer box on each side, so an inner box may stick
// out by that much.
bool inside(const ScreenRect& inner, const ScreenRect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// A button that cannot be pressed does not count, so it may lie under another control; a toggle
// counts whatever its state.
bool isControl(const GameObject& o) {
    const UIButton* b = o.get<UIButton>();
    return (b && b->interactable) || o.get<UIToggle>();
}

// The walk starts at b's parent, so an object is not its own ancestor, and a null b gives false.
bool ancestorOf(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b ? b->parent() : nullptr; p; p = p->parent())
        if (p == a)
            return true;
    return false;
}

class ScreenLayoutTest : public EngineFixture {
protected:
    // Shows the loaded scene's screens one at a time and returns a line of text for each fault.
    // Widths are compared in layout units; scale is the number of window pixels to one such unit.
    std::vector<std::string> faultsOf(int scene, float scale, render::TextRaster& raster) {
        std::vector<std::string> faults;
        UIManager* ui = UIManager::Instance();
        if (!ui)
            return {"scene " + std::to_string(scene) + " has no UIManager"};
        // The names are copied out first, so the loop below does not walk the manager's own list
        // while Show_Only_Menu is changing what is shown.
        std::vector<std::string> names;
        for (GameObject* s : ui->allScreens)
            if (s)
                names.push_back(s->name());
        for (const std::string& name : names) {
            ui->Show_Only_Menu(name);
            const std::vector<render::UiNode> nodes = render::layoutUi(*engine);
            const ScreenRect screen = render::referenceScreen();
            const std::string at = "scene " + std::to_string(scene) + " " + name + " ";
            // These point into nodes, which must stay alive and unchanged until the pairs have
            // been compared.
            std::vector<const render::UiNode*> controls;
            for (const render::UiNode& n : nodes) {
                const UIText* t = n.object->get<UIText>();
                const bool visible = overlaps(n.area, n.clip, 0.0f);
                if (!visible)
                    continue; // masked away: a page off to the side
                if (t && !t->text.empty() && n.area.width > 0.0f) {
                    // The text is drawn at the pixel size the window would use, then its width is
                    // brought back to layout units. At a scale of 0.5 a font size of 30 is drawn
                    // at 15 pixels, and a picture 100 pixels wide counts as 200 units. Rounding to
                    // whole pixels is why a text can fit at one window size and spill at another.
                    const int px = static_cast<int>(std::lround(t->fontSize * scale));
                    const render::Image img = raster.render(t->text, px, t->align);
                    const float w = static_cast<float>(img.width) / scale;
                    // The allowance covers whole-pixel widths: at a scale of 0.5 a single pixel is
                    // already 2 units.
                    if (w > n.area.width + 2.0f)
                        faults.push_back(at + n.object->name() + " \"" + t->text + "\" is " +
                                         std::to_string(int(w)) + " wide in a box of " +
                                         std::to_string(int(n.area.width)));
                }
                // Pictures and panels may run off the screen as decoration; only words and
                // controls have to stay within it.
                if ((t && !t->text.empty()) || isControl(*n.object))
                    if (!inside(n.area, screen, 1.0f))
                        faults.push_back(at + n.object->name() + " runs past the screen's edge");
                if (isControl(*n.object))
                    controls.push_back(&n);
            }
            // Starting j after i compares each pair once and no control with itself.
            for (std::size_t i = 0; i < controls.size(); ++i)
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const render::UiNode& a = *controls[i];
                    const render::UiNode& b = *controls[j];
                    // A control placed inside another one covers it by design, so parent and child
                    // are not a fault.
                    if (ancestorOf(a.object, b.object) || ancestorOf(b.object, a.object))
                        continue;
                    if (overlaps(a.area, b.area, 1.0f) && overlaps(a.area, a.clip, 0.0f) &&
                        overlaps(b.area, b.clip, 0.0f))
                        faults.push_back(at + a.object->name() + " and " + b.object->name() +
                                         " overlap");
                }
        }
        return faults;
    }
};

TEST_F(ScreenLayoutTest, NoTextSpillsAndNoControlCoversAnother) {
    render::TextRaster raster(log);
    if (!raster.ready())
        GTEST_SKIP() << "no font";
    registerGameScenes(*engine);
    // Stored before the first scene loads, so that each scene starts with the tutorial marked as
    // shown.
    store.setInt(keys::TutorialShown.name, 1);
    struct Size {
        const char* name;
        int width, height;
    };
    // The window's smallest and largest, and a phone's screen at its pixel ratio.
    const Size sizes[] = {{"smallest", 270, 480}, {"largest", 1080, 1920}, {"phone", 1170, 2532}};
    // Faults are gathered over the sizes and scenes and reported together at the end, so one run
    // lists them all instead of stopping at the first.
    std::vector<std::string> faults;
    for (const Size& size : sizes) {
        // Taken from the letterboxed picture and not from the window: in a window taller than the
        // picture's shape, the window's height would give too large a scale and so the wrong font
        // size.
        const float scale = static_cast<float>(render::letterbox(size.width, size.height).height) /
                            render::kReferenceHeight;
        // Counts through the scene numbers from the menu to the tutorial, both included, so each
        // number between them must be a registered scene.
        for (int scene = kMenuScene; scene <= kTutorialScene; ++scene) {
            ASSERT_TRUE(engine->loadSceneImmediately(scene));
            // The new scene gets two frames to start up before its screens are read.
            frames(2);
            for (std::string& f : faultsOf(scene, scale, raster))
                faults.push_back(std::string(size.name) + ": " + f);
        }
    }
    for (const std::string& f : faults)
        ADD_FAILURE() << f;
}

} // namespace
} // namespace bullride::testing
