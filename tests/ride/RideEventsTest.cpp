#include "ride/RideEvents.h"
#include "common/Autoplay.h"
#include "energy/EnergyStock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "headless/GameHost.h"
#include "ride/Bull.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "state/SavedKeys.h"
#include "state/Wallet.h"
#include "uimanager/UIManager.h"
#include "widgets/UIImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bullride {
namespace {

constexpr double kDt = 1.0 / 60.0;

// One ride of level `level` on one seed, ridden by the bot, as a line per frame of everything
// the rules decide: the scene, the bar, the bull's pose and spin, the ride's flags.
std::vector<std::string> ride(int level, std::uint64_t seed, bool listened,
                              std::vector<std::string>* heard = nullptr) {
    HostOptions options;
    options.memoryStore = true;
    options.seed = seed;
    GameHost host(options);
    registerGameScenes(host.engine());
    host.store().setInt(keys::TutorialShown, 1);
    GameManager::gameStart = true;
    UIManager::resetRunStatics();
    std::vector<Subscription> listening;
    auto note = [heard](std::string line) {
        if (heard)
            heard->push_back(std::move(line));
    };
    if (listened) {
        EventBus& events = host.engine().events();
        listening.push_back(events.subscribe<RideJerkBegan>(
            [note](const RideJerkBegan& e) { note("jerk " + std::to_string(e.landsAt - e.at)); }));
        listening.push_back(events.subscribe<RideLanded>([note](const RideLanded& e) {
            note("landed " + std::to_string(e.gripBefore - e.gripAfter));
        }));
        listening.push_back(
            events.subscribe<RideHeldOn>([note](const RideHeldOn&) { note("heldon"); }));
        listening.push_back(
            events.subscribe<RideThrown>([note](const RideThrown&) { note("thrown"); }));
        listening.push_back(
            events.subscribe<RideCompleted>([note](const RideCompleted&) { note("completed"); }));
        listening.push_back(events.subscribe<BalanceChanged>([](const BalanceChanged&) {}));
        listening.push_back(events.subscribe<EnergyChanged>([](const EnergyChanged&) {}));
    }
    EXPECT_TRUE(host.engine().loadSceneImmediately(level));
    AutoplayBot bot(host.engine(), 250, 6.0, seed);
    std::vector<std::string> frames;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        bot.beforeFrame(kDt);
        host.step(kDt);
        const UIManager* ui = UIManager::Instance();
        const Bull* bull = Bull::Instance();
        char line[200];
        std::snprintf(line, sizeof line, "%d %.6f %.6f %.6f %.6f %d %d",
                      host.engine().activeSceneIndex(),
                      ui && ui->healthBar ? ui->healthBar->fillAmount() : -1.0f,
                      bull ? bull->object().transform().worldPosition().y : 0.0f,
                      bull ? bull->object().transform().localEuler.x : 0.0f,
                      bull ? bull->object().transform().localEuler.y : 0.0f,
                      GameManager::gameStart ? 1 : 0, bull && bull->jurk ? 1 : 0);
        frames.emplace_back(line);
    }
    return frames;
}

// Listening changes nothing: the same seed rides the same ride, frame for frame.
TEST(RideEventsTest, ARideIsTheSameFrameForFrameWithAndWithoutListeners) {
    for (int level : {1, 9}) {
        const std::vector<std::string> alone = ride(level, 7, false);
        const std::vector<std::string> listened = ride(level, 7, true);
        ASSERT_EQ(alone.size(), listened.size());
        for (std::size_t i = 0; i < alone.size(); ++i)
            ASSERT_EQ(alone[i], listened[i]) << "level " << level << ", frame " << i;
    }
}

// The moments come in the ride's order: every jerk lands, a landing costs the level's damage,
// each landing is followed by holding on or the throw, and a ride ends once.
TEST(RideEventsTest, TheMomentsComeInTheRidesOrderWithWhatTheyCost) {
    std::vector<std::string> heard;
    ride(9, 3, true, &heard);
    ASSERT_GE(heard.size(), 3u);
    int ends = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::string& m = heard[i];
        if (m.rfind("jerk ", 0) == 0) {
            const double hold = std::stod(m.substr(5));
            EXPECT_GE(hold, 0.4 + 1.0 - 1e-6) << "the sink and at least a second low";
            EXPECT_LE(hold, 0.4 + 1.5 + 1e-6);
            ASSERT_LT(i + 1, heard.size());
            EXPECT_EQ(heard[i + 1].rfind("landed ", 0), 0u) << "a jerk is followed by its landing";
        } else if (m.rfind("landed ", 0) == 0) {
            EXPECT_GT(std::stod(m.substr(7)), 0.0) << "a landing costs grip";
            if (i + 1 < heard.size()) {
                EXPECT_TRUE(heard[i + 1] == "heldon" || heard[i + 1] == "thrown") << heard[i + 1];
            }
        } else if (m == "thrown" || m == "completed") {
            ++ends;
            // The bull goes on bucking an empty saddle; nothing is held or thrown again.
            for (std::size_t j = i + 1; j < heard.size(); ++j)
                EXPECT_TRUE(heard[j] != "heldon" && heard[j] != "thrown" && heard[j] != "completed")
                    << heard[j];
            break;
        }
    }
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace bullride
