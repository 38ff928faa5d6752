/*
 * Builds the screens a ride is chosen on: rider, arena, the bulls of one arena, and a map of every
 * level. The first three describe their pages, have the pager build them, then hang models and
 * click actions on the result and leave the pages with the UIManager. Build order matters: each
 * bull screen appends to ui.levels and records its scroller, and the level map looks both up as it
 * is made, so it comes last. The loading screen comes before the bull screens, which take its
 * title and bar while they are built.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "menus/PageInformations.h"
#include "menus/SelectionState.h"
#include "scenes/ArenaLook.h"
#include "scenes/LevelTable.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/SceneKit.h"
#include "services/KeyValueStore.h"
#include "shops/PageScroller.h"
#include "state/SavedKeys.h"
#include "state/SceneLayout.h"
#include "uimanager/UIManager.h"
#include "widgets/PictureFollower.h"
#include "widgets/SceneRefs.h"
#include "widgets/UIButton.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <array>
#include <cmath>
#include <string>

namespace bullride::menu {

namespace {
const Colour kTile{0.62f, 0.38f, 0.20f, 1};

// Each level's bull, by level: the name its page and the loading screen give it.
const std::array<const char*, kLevelCount> kBullNames{"Biscuit",   "Domino", "Tumbleweed",
                                                      "Red Devil", "Smoky",  "Freckles",
                                                      "Midnight",  "Magpie", "Big Red"};

// Rounds to the nearest whole second, halves away from zero: 7.5 gives "8 s".
std::string seconds(float s) {
    return std::to_string(static_cast<int>(std::lround(s))) + " s";
}

// "Beat level N to ..." for the level before the first one a page needs open.
std::string beatLevel(int levelScene, const char* then) {
    // Takes the scene of the locked level, not of the one to beat: 4 with "to ride" gives "Beat
    // level 3 to ride". This relies on levels having consecutive build indices.
    return "Beat level " + std::to_string(levelScene - 1) + " " + then;
}

// One environment's bull choice, by its selection operation.
void showBullChoice(UIManager& ui, int environment) {
    // Any value but 0 and 1 lands on the third environment, so a new environment needs its own
    // case here and in recordBull.
    switch (environment) {
    case 0:
        ui.Show_Env1_BullSelection();
        break;
    case 1:
        ui.Show_Env2_BullSelection();
        break;
    default:
        ui.Show_Env3_BullSelection();
        break;
    }
}

// The bull page chosen in one environment, recorded by its operation.
void recordBull(UIManager& ui, int environment) {
    // The page itself is not passed; the environment alone picks the operation.
    switch (environment) {
    case 0:
        ui.Select_Bull1_Next();
        break;
    case 1:
        ui.Select_Bull2_Next();
        break;
    default:
        ui.Select_Bull3_Next();
        break;
    }
}
// Object names of the bull screens, indexed by environment.
constexpr std::array<const char*, kEnvironmentCount> kBullScreens{
    "Env1BullSelectionMenu", "Env2BullSelectionMenu", "Env3BullSelectionMenu"};
} // namespace

GameObject& riderScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "CharacterSelectionMenu", false);
    // The action captures the UIManager itself through the reference, not this function's local,
    // so it stays valid after the return for as long as the manager lives.
    header(b, s, "PICK A RIDER", [&ui] { ui.Show_Menu(); });
    GameObject& body = slidingBody(b, s, "RiderBody");
    // The lock labels are left empty because the riders get theirs in the loop below, tied to
    // PageInformations. The pictures start the cowgirl as open and the cowboy as locked.
    const std::vector<PageContent> pages{
        {"COWGIRL",
         {"Steady hands", "Her grip lasts longer and each tap refills more."},
         "",
         ui.environmentUnLocked[0]},
        {"COWBOY",
         {"For the bold", "His grip drains faster and each tap refills less."},
         "",
         ui.environmentLocked},
    };
    Pager p = pager(b, body, "Rider", pages, "RIDE", 2);
    p.scroller->isCharSel = true;
    // The rider's lock label: shown while the page shows the lock.
    for (std::size_t i = 0; i < p.pages.size(); ++i) {
        // Used without a null check: the pager has to have put a PageInformations on every page.
        auto* info = p.pages[i]->get<PageInformations>();
        info->isChar = true;
        // The price is written into the text once, here, so priceOfPlayer must have its value
        // before this screen is built. The unlock button below has the same need.
        info->text = &lockLabel(b, *p.pages[i], "RiderLockLabel" + std::to_string(i),
                                "Unlock for " + std::to_string(ui.priceOfPlayer) + " cash", 124);
        // Added in page order, so on an empty list player 0 is the cowgirl and player 1 the
        // cowboy.
        ui.players.push_back(&riderModel(b.e, *p.stages[i], static_cast<int>(i)));
        onClick(*p.selects[i], [&ui] { ui.Show_EnviromentSel(true); });
    }
    // Replaces the whole list, where ui.levels on the bull screens is appended to.
    ui.charactersPages = p.pages;
    // The second rider's own select button: bought, it is usable at once.
    ui.charSel_selBtnp = p.selects[1];
    // A child of the second page, so it slides with the cowboy and is out of view while the
    // cowgirl is shown.
    GameObject& unlock = kit::iconButton(b.e, *p.pages[1], "UnlockButton",
                                         "UNLOCK  " + std::to_string(ui.priceOfPlayer), "IconCoin",
                                         kBottom, {0, 52}, {300, 84}, kOrange, 32);
    onClick(unlock, [&ui] { ui.Unlock_Btn(); });
    ui.unlockBtn = {&unlock};
    return s;
}

GameObject& environmentScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "EnvSelection", false);
    header(b, s, "PICK AN ARENA", [&ui] { ui.Show_PlayerSelection(); });
    onClick(kit::iconButton(b.e, s, "AllBullsButton", "", "IconGrid", {1, 1}, {-56, -136}, {80, 80},
                            {0.10f, 0.07f, 0.05f, 0.75f}),
            [&ui] { ui.Show_Bull_Selection(); });
    GameObject& body = slidingBody(b, s, "ArenaBody");
    std::vector<PageContent> pages;
    for (int env = 0; env < kEnvironmentCount; ++env) {
        // levelRow's result is dereferenced unchecked, so the level table needs a row for the
        // first and last bull of every environment.
        const LevelRow& first = *levelRow(levelIndex(env, 0));
        const LevelRow& last = *levelRow(levelIndex(env, kBullsPerEnvironment - 1));
        // The first arena gets no lock text, as no level comes before it. A later one names the
        // level just before its own first: if that first level is 4, the page says "Beat level 3
        // to open".
        pages.push_back({upper(arenaLook(env).name),
                         {"Levels " + std::to_string(first.buildIndex) + " to " +
                              std::to_string(last.buildIndex),
                          "Rewards " + std::to_string(first.reward) + " to " +
                              std::to_string(last.reward) + " cash"},
                         env == 0 ? "" : beatLevel(first.buildIndex, "to open"),
                         ui.environmentLocked});
    }
    Pager p = pager(b, body, "Arena", pages, "RIDE HERE", 2);
    // With these two set the scroller comes back to the arena page saved under envSel.
    p.scroller->restorePage = true;
    p.scroller->restoreKey = std::string(keys::envSel);
    p.scroller->showBull = true;
    for (int env = 0; env < kEnvironmentCount; ++env) {
        const auto i = static_cast<std::size_t>(env);
        GameObject& model = arenaModel(b.e, *p.stages[i], env);
        // Models start hidden and go to the scroller in page order, so entry i of bulls belongs to
        // page i.
        model.setActive(false);
        p.scroller->bulls.push_back(&model);
        // env is captured by value because the loop variable is gone by the time of a tap.
        onClick(*p.selects[i], [&ui, env] { showBullChoice(ui, env); });
    }
    ui.environments = p.pages;
    return s;
}

// env indexes kBullScreens and bullScrollers directly, so it must be a valid environment. Call
// this once per environment in ascending order: the pages are appended to ui.levels, and the level
// map finds them there by level number.
GameObject& bullScreen(Build& b, int env) {
    UIManager& ui = b.ui;
    const auto e = static_cast<std::size_t>(env);
    GameObject& s = kit::screen(b.e, b.canvas, kBullScreens[e], false);
    header(b, s, upper(arenaLook(env).name), [&ui] { ui.Show_EnviromentSel(false); });
    GameObject& body = slidingBody(b, s, "BullBody" + std::to_string(env + 1));
    std::vector<PageContent> pages;
    for (int bull = 0; bull < kBullsPerEnvironment; ++bull) {
        const LevelRow& row = *levelRow(levelIndex(env, bull));
        // Only the very first level has no lock text. The first bull of a later arena still names
        // the level before it, which is the last one of the previous arena.
        pages.push_back(
            {upper(kBullNames[static_cast<std::size_t>(levelNumber(row.buildIndex))]),
             {"Level " + std::to_string(row.buildIndex) + "  -  Reward " +
                  std::to_string(row.reward) + " cash",
              "Stay on for " + seconds(row.stamina)},
             row.buildIndex == kFirstLevelScene ? "" : beatLevel(row.buildIndex, "to ride"),
             ui.levelsLocked});
    }
    const std::string name = "Bull" + std::to_string(env + 1);
    Pager p = pager(b, body, name, pages, "RIDE!", 2);
    // A ride costs a bar: each RIDE! says so before the tap.
    for (GameObject* select : p.selects)
        kit::energyCost(b.e, *select);
    p.scroller->restorePage = true;
    // The level map writes this same key before it opens the screen, which is how a tile leads to
    // its own bull.
    p.scroller->restoreKey = keys::bullPageKey(env);
    p.scroller->showBull = true;
    b.bullScrollers[e] = p.scroller;
    for (int bull = 0; bull < kBullsPerEnvironment; ++bull) {
        const auto i = static_cast<std::size_t>(bull);
        const int level = levelIndex(env, bull);
        GameObject& model = bullModel(b.e, *p.stages[i], level);
        model.setActive(false);
        p.scroller->bulls.push_back(&model);
        ui.levels.push_back(p.pages[i]);
        // level is a build index, shown to the player as it is and also passed on as the scene to
        // load; levelNumber turns it into the index for the names.
        const std::string coming = "Level " + std::to_string(level) + "  -  " +
                                   kBullNames[static_cast<std::size_t>(levelNumber(level))];
        // The title and bar pointers are copied now, so a loading screen made later would not be
        // seen; null simply skips that step. The choice is recorded and the loading screen
        // prepared before it is shown.
        onClick(*p.selects[i],
                [&ui, env, level, coming, title = b.loadingTitle, bar = b.loadingBar] {
                    recordBull(ui, env);
                    if (title)
                        title->text = coming;
                    // A start refused earlier in this visit left the bar full.
                    if (bar)
                        bar->setFillAmount(0.0f);
                    ui.Show_Loading_Screen(level);
                });
    }
    return s;
}

GameObject& levelMapScreen(Build& b) {
    UIManager& ui = b.ui;
    GameObject& s = kit::screen(b.e, b.canvas, "BullSelectionMenu", false);
    header(b, s, "ALL BULLS", [&ui] { ui.Show_EnviromentSel(false); });
    GameObject& body = slidingBody(b, s, "MapBody");
    for (int env = 0; env < kEnvironmentCount; ++env) {
        // Rows sit 210 apart, at 160, -50 and -260 for environments 0 to 2. The first row's title
        // is then at 248 and its tiles at 150.
        const float rowY = 160.0f - 210.0f * static_cast<float>(env);
        kit::text(b.e, body, "MapArena" + std::to_string(env), upper(arenaLook(env).name), kCentre,
                  {0, rowY + 88}, {460, 40}, 28, kGold);
        for (int bull = 0; bull < kBullsPerEnvironment; ++bull) {
            const int level = levelIndex(env, bull);
            const LevelRow& row = *levelRow(level);
            const std::string n = "MapLevel" + std::to_string(level);
            // Bulls 0, 1 and 2 stand at x -150, 0 and 150: tiles 130 wide with 20 between them.
            GameObject& tile = kit::button(b.e, body, n, "", kCentre,
                                           {-150.0f + 150.0f * static_cast<float>(bull), rowY - 10},
                                           {130, 130}, kTile);
            kit::text(b.e, tile, n + "Number", std::to_string(level), kTop, {0, -36}, {120, 56}, 46,
                      kCream);
            kit::icon(b.e, tile, n + "Coin", "IconCoin", kBottom, {-30, 28}, 26);
            kit::text(b.e, tile, n + "Reward", std::to_string(row.reward), kBottom, {14, 28},
                      {64, 30}, 24, kGold);
            // Over the tile, its level's page picture: the lock, or nothing.
            GameObject& lock =
                kit::panel(b.e, tile, n + "Lock", kCentre, {0, 0}, {130, 130}, {1, 1, 1, 1});
            // The page is looked up once, while the map is built, so ui.levels must already hold
            // every level in order.
            lock.add<PictureFollower>()->source = imageOf(elementAt(ui.levels, levelNumber(level)));
            UIImage* image = lock.get<UIImage>();
            // The lock is judged by the picture on the tile at the moment of the tap, not by saved
            // progress, so what the player sees and what the tap does agree.
            onClick(tile,
                    [&ui, engine = &b.e, scroller = b.bullScrollers[static_cast<std::size_t>(env)],
                     env, bull, image] {
                        // A locked level is not offered.
                        if (selection::isLockPicture(image->picture))
                            return;
                        // The bull screen opens on this level's page.
                        engine->store().setInt(keys::bullPageKey(env), bull);
                        ui.pagNo = env;
                        showBullChoice(ui, env);
                        // A scroller already started is moved directly; one not yet started has
                        // the page waiting under its restoreKey.
                        if (scroller && scroller->started())
                            scroller->goToPage(bull);
                    });
        }
    }
    return s;
}

} // namespace bullride::menu
