#include "headless/GameHost.h"
#include "scenes/GameScenes.h"
#include "services/KeyValueStore.h"
#include "shops/PageScroller.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 60.0;

// The real menu scene with every selection screen and both shops shown at once, so that all
// seven page scrollers, their pages' labels and models, the shops' page detection, balances and
// blinking padlocks, and the energy display counting down run in every frame; each scroller
// pages on as soon as it has settled, so they are always moving.
struct LiveMenu {
    GameHost host{HostOptions{}};
    std::vector<PageScroller*> scrollers;

    LiveMenu() {
        registerGameScenes(host.engine());
        UIManager::soundOn = false;
        KeyValueStore& store = host.store();
        store.setInt(keys::TutorialShown, 1);
        store.setInt(keys::LevelNo, 8);
        store.setInt(keys::char2Unlocked, 1);
    }
    ~LiveMenu() { UIManager::resetRunStatics(); }

    void start() {
        host.store().setInt(keys::EnergyBars, 4);
        host.engine().loadSceneImmediately(0);
        UIManager* ui = UIManager::Instance();
        for (const char* screen : {"CharacterSelectionMenu", "EnvSelection", "BullSelectionMenu",
                                   "Env1BullSelectionMenu", "Env2BullSelectionMenu",
                                   "Env3BullSelectionMenu", "ShopMenu"})
            ui->Show_Screen(screen);
        // The rider shop's panel beside the bull shop's.
        if (GameObject* riders = host.engine().findByName("RiderShopPanel", false))
            riders->setActive(true);
        host.step(kDt);
        scrollers.clear();
        for (GameObject* o : host.engine().objects())
            if (auto* s = o->get<PageScroller>(); s && o->activeInHierarchy())
                scrollers.push_back(s);
    }
    void frame() {
        for (PageScroller* s : scrollers) {
            if (s->moving())
                continue;
            if (s->currentPage() + 1 < s->pageCount())
                s->nextPage();
            else
                s->goToPage(0);
        }
        host.step(kDt);
    }
    bool full() { return host.store().getInt(keys::EnergyBars, 0) >= 9; }
};

void BM_MenuFrameEveryScrollerLive(benchmark::State& state) {
    LiveMenu menu;
    menu.start();
    state.counters["scrollers"] = static_cast<double>(menu.scrollers.size());
    state.counters["objects"] = static_cast<double>(menu.host.engine().objects().size());
    for (auto _ : state) {
        menu.frame();
        if (menu.full()) {
            state.PauseTiming();
            menu.start();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MenuFrameEveryScrollerLive);

} // namespace
} // namespace bullride
