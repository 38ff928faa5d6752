#pragma once

#include "engine/Colour.h"
#include "engine/Picture.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace bullride {

class Engine;
class GameObject;
class PageInformations;
class PageScroller;
class ShopManager;
class TimeSpanEnergyBars;
class UIManager;
class UIImage;
class UIText;

// The pieces the menu scene is made of, on the 540 x 960 layout.
namespace menu {

inline const Colour kGold{1.0f, 0.82f, 0.28f, 1};
inline const Colour kCream{1.0f, 0.95f, 0.86f, 1};
inline const Colour kGreen{0.22f, 0.72f, 0.36f, 1};
inline const Colour kOrange{0.95f, 0.55f, 0.15f, 1};
inline const Colour kBlue{0.22f, 0.47f, 0.86f, 1};
inline const Colour kRed{0.82f, 0.24f, 0.20f, 1};
inline const Colour kPurple{0.55f, 0.30f, 0.80f, 1};
inline const Colour kCard{0.13f, 0.09f, 0.07f, 0.92f};
inline const Colour kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline const glm::vec2 kCentre{0.5f, 0.5f};
inline const glm::vec2 kTop{0.5f, 1.0f};
inline const glm::vec2 kBottom{0.5f, 0.0f};

// What the builders share while the scene is made.
struct Build {
    Engine& e;
    UIManager& ui;
    GameObject& canvas;
    // Written when a bull is chosen: what the loading screen says is coming, and its bar
    // emptied for the new start.
    UIText* loadingTitle = nullptr;
    UIImage* loadingBar = nullptr;
    // The bull screens' scrollers, by environment (the level map pages them).
    std::array<PageScroller*, 3> bullScrollers{nullptr, nullptr, nullptr};
    // The main menu's way into the shop.
    GameObject* shopButton = nullptr;
    // The bull shop and the rider shop: the rider shop hands over to the arena choice.
    ShopManager* bullShop = nullptr;
    ShopManager* riderShop = nullptr;
};

void onClick(GameObject& button, std::function<void()> action);
// A title's letters in capitals.
std::string upper(std::string s);
// A screen's title with a back button at its left.
void header(Build& b, GameObject& screen, const std::string& title, std::function<void()> back);
// A panel of the screen that slides in from the right each time the screen is shown.
GameObject& slidingBody(Build& b, GameObject& screen, const std::string& name);

// A row of pages that slide, one in view: the window, its pages (each with a title, a model
// stage and a lock label), previous and next arrows, pagination dots, the information texts
// under it and, given a label, one select button per page at the screen's foot.
struct PageContent {
    std::string title;
    std::vector<std::string> information; // the page's information texts
    std::string lockLabel;                // shown by the scene while the page is locked
    PictureRef picture;                   // the page's picture before the locks are shown
};
struct Pager {
    PageScroller* scroller = nullptr;
    std::vector<GameObject*> pages;
    std::vector<GameObject*> stages;  // the model stage of each page
    std::vector<GameObject*> selects; // the select button of each page
    std::vector<GameObject*> labels;  // the lock label of each page
};
// The label a page shows while it is locked: a padlock and what opens it.
GameObject& lockLabel(Build& b, GameObject& page, const std::string& name, const std::string& text,
                      float fromBottom);
// Where a pager lies on its screen, from the screen's middle: the window, then under it the
// dots, the information lines and the select button, big enough for a thumb.
struct PagerPlace {
    glm::vec2 windowPos{0, 60};
    glm::vec2 windowSize{420, 480};
    float dotsY = -205;
    float firstLineY = -244;
    float selectY = -360;
};
Pager pager(Build& b, GameObject& parent, const std::string& name,
            const std::vector<PageContent>& pages, const std::string& selectLabel,
            int informationLines, const PagerPlace& place = {});

// The models on the pages, each set up with the view its stage shows it from.
GameObject& riderModel(Engine& e, GameObject& stage, int rider);
GameObject& bullModel(Engine& e, GameObject& stage, int level);
GameObject& arenaModel(Engine& e, GameObject& stage, int arena);
// The main menu's: the first bull with the cowgirl up.
GameObject& heroModel(Engine& e, GameObject& stage);
// The shops': the first bull in a bull item's coat, girl and boy in a rider item's outfit.
GameObject& bullItemModel(Engine& e, GameObject& stage, int item);
GameObject& riderItemModel(Engine& e, GameObject& stage, int item);

// The screens, in the order allScreens lists them (with the cash offers between).
GameObject& mainMenuScreen(Build& b);
GameObject& shopScreen(Build& b);
GameObject& riderScreen(Build& b);
GameObject& environmentScreen(Build& b);
GameObject& levelMapScreen(Build& b);
GameObject& bullScreen(Build& b, int environment);
GameObject& loadingScreen(Build& b);
GameObject& outOfEnergyScreen(Build& b);
GameObject& exitScreen(Build& b);

// The cash and the energy display above the screens, shown with `screens`; the energy bars.
TimeSpanEnergyBars& topBar(Build& b, const std::vector<GameObject*>& screens,
                           GameObject& loadingScreen);
// Notices shown over everything for a moment.
GameObject& notice(Build& b, const std::string& name, const std::string& text);

} // namespace menu
} // namespace bullride
