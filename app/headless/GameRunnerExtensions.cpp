#include "headless/GameRunnerExtensions.h"

#include "common/Autoplay.h"
#include "energy/EnergyStock.h"
#include "energy/TimeSpanEnergyBars.h"
#include "engine/GameObject.h"
#include "headless/ScenarioRunner.h"
#include "headless/ShopRunnerExtensions.h"
#include "menus/UIManagerScreens.h"
#include "menus/UIManagerSelection.h"
#include "ride/GameManager.h"
#include "ride/RideEvents.h"
#include "ride/UIManagerGrip.h"
#include "services/KeyValueStore.h"
#include "state/SavedKeys.h"
#include "widgets/UIImage.h"
#include "widgets/UIText.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bullride {

namespace {

// The ride's moments as the runner hears them, one word each, kept until printed.
struct HeardRide {
    std::string since; // what was heard since the last print
    std::vector<Subscription> listening;

    void note(const std::string& moment) { since += " " + moment; }
    void follow(Engine& engine) {
        EventBus& events = engine.events();
        listening.push_back(events.subscribe<RideJerkBegan>([this](const RideJerkBegan& e) {
            note("jerk " + fixed3(e.at) + " lands " + fixed3(e.landsAt));
        }));
        listening.push_back(events.subscribe<RideLanded>([this](const RideLanded& e) {
            note("landed " + fixed3(e.gripBefore) + ">" + fixed3(e.gripAfter));
        }));
        listening.push_back(
            events.subscribe<RideHeldOn>([this](const RideHeldOn&) { note("heldon"); }));
        listening.push_back(
            events.subscribe<RideThrown>([this](const RideThrown&) { note("thrown"); }));
        listening.push_back(
            events.subscribe<RideCompleted>([this](const RideCompleted&) { note("completed"); }));
        listening.push_back(
            events.subscribe<RidePaused>([this](const RidePaused&) { note("paused"); }));
        listening.push_back(
            events.subscribe<RideResumed>([this](const RideResumed&) { note("resumed"); }));
    }
};

} // namespace

void extendRunnerForGame(ScenarioRunner& runner) {
    extendRunnerForShops(runner);
    // The ride's moments since the last "print ride", in the order they happened.
    auto heard = std::make_shared<HeardRide>();
    heard->follow(runner.host().engine());
    runner.addPrinter("ride", [heard](const std::vector<std::string>& w, std::string& error) {
        if (!w.empty())
            error = "usage: print ride";
        return "ride" + std::exchange(heard->since, std::string());
    });
    runner.addPrinter("screens", [](const std::vector<std::string>& w, std::string& error) {
        if (!w.empty())
            error = "usage: print screens";
        std::string shown;
        if (const UIManagerScreens* screens = UIManagerScreens::Instance())
            for (GameObject* s : screens->allScreens)
                if (s && s->activeSelf())
                    shown += (shown.empty() ? "" : ",") + s->name();
        // No screen shown: the bare word, with no trailing blank.
        return shown.empty() ? std::string("screens") : "screens " + shown;
    });
    runner.addPrinter(
        "bar", [](const std::vector<std::string>& w, std::string& error) -> std::string {
            const UIManagerGrip* grip = UIManagerGrip::Instance();
            if (!w.empty() || !grip || !grip->healthBar) {
                error = w.empty() ? "this scene has no health bar" : "usage: print bar";
                return {};
            }
            return "bar " + fixed3(grip->healthBar->fillAmount());
        });
    // The page the selection operations act on.
    runner.addPrinter("pagNo", [](const std::vector<std::string>& w, std::string& error) {
        const UIManagerSelection* selection = UIManagerSelection::Instance();
        if (!w.empty() || !selection) {
            error = w.empty() ? "this scene has no UIManager" : "usage: print pagNo";
            return std::string();
        }
        return "pagNo " + std::to_string(selection->pagNo);
    });
    runner.addPrinter("gameStart", [](const std::vector<std::string>& w, std::string& error) {
        if (!w.empty())
            error = "usage: print gameStart";
        return std::string("gameStart ") + (GameManager::gameStart ? "true" : "false");
    });
    // The energy count as stored, and the countdown as the player sees it.
    runner.addPrinter(
        "energy", [r = &runner](const std::vector<std::string>& w, std::string& error) {
            if (!w.empty())
                error = "usage: print energy";
            return "energy " + std::to_string(EnergyStock::peek(r->host().engine(), 0));
        });
    runner.addPrinter(
        "countdown", [](const std::vector<std::string>& w, std::string& error) -> std::string {
            const TimeSpanEnergyBars* energy = TimeSpanEnergyBars::instance;
            GameObject* countdown = energy ? energy->EnergyGOs[2] : nullptr;
            const UIText* text = countdown ? countdown->getInChildren<UIText>() : nullptr;
            if (!w.empty() || !text) {
                error = w.empty() ? "this scene has no energy countdown" : "usage: print countdown";
                return {};
            }
            // Its own flag: the display around it may be off with the screen it sits on.
            if (!countdown->activeSelf())
                return "countdown hidden";
            return "countdown " + quoted(text->text);
        });

    // The bot lives as long as the runner; `autoplay off` hands the buttons back.
    auto bot = std::make_shared<std::unique_ptr<AutoplayBot>>();
    ScenarioRunner* r = &runner;
    runner.beforeFrame.push_back([bot, r] {
        if (*bot)
            (*bot)->beforeFrame(r->dt());
    });
    // The bot's own chance comes from the run's seed and how many bots came before it, never
    // from the game's random source: turning the bot on must not shift the bull's draws.
    auto n = std::make_shared<std::uint64_t>(0); // bots started so far
    runner.addCommand("autoplay", [bot, r, n](const std::vector<std::string>& w) -> std::string {
        if (w.size() == 1 && w[0] == "off") {
            if (*bot)
                (*bot)->releaseAll();
            bot->reset();
            return {};
        }
        const std::optional<AutoplaySettings> quick =
            w.size() == 2 ? autoplaySettings(w[0], w[1]) : std::nullopt;
        if (!quick)
            return "usage: autoplay REACTION_MS TAPS_PER_S | autoplay off";
        const std::uint64_t seed =
            r->host().seed() * 0x9e3779b97f4a7c15ull + ++*n * 0xbf58476d1ce4e5b9ull;
        *bot = std::make_unique<AutoplayBot>(r->host().engine(), quick->reactionMs,
                                             quick->tapsPerSecond, seed);
        return {};
    });
}

} // namespace bullride
