#include "support/EngineFixture.h"

#include "adverts/AdsCallerManager.h"
#include "ride/GameManager.h"
#include "scenes/GameScenes.h"
#include "state/MemoryStore.h"
#include "state/SavedKeys.h"
#include "uimanager/UIManager.h"

#include <gtest/gtest.h>

namespace bullride {
namespace {

// A level scene on a service that answers from its thread on the wall clock, while the main
// loop runs frame after frame: the offers' videos are paid from the reports as they come, each
// once, whatever frame they land in.
TEST(AdvertThreadsTest, OffersArePaidFromReportsThatArriveWhileTheGameRuns) {
    constexpr int kVideos = 120;
    UIManager::resetRunStatics();
    GameManager::gameStart = false;
    CapturedLog log;
    HostOptions options;
    options.memoryStore = true;
    options.platform = PlatformKind::Android;
    options.adverts = {.loadSeconds = 0.0005, .videoSeconds = 0.001};
    RunServices services(options, log);
    Engine engine(services.services());
    registerGameScenes(engine);
    ASSERT_TRUE(engine.loadSceneImmediately(1));
    KeyValueStore& store = services.store();

    int paidBars = 0, paidCash = 0;
    for (int i = 0; i < kVideos; ++i) {
        AdsCallerManager* ads = AdsCallerManager::Instance(engine);
        ASSERT_NE(ads, nullptr);
        const bool forCash = i % 2 == 1;
        store.setInt(keys::EnergyBars, 0);
        const int cash = store.getInt(keys::Cash, 0);
        bool shown = false;
        for (long frame = 0; !shown; ++frame) {
            ASSERT_LT(frame, 10'000'000) << "no video came for request " << i;
            engine.step(1.0 / 60.0);
            if (forCash) {
                shown = ads->showVideoForCash({CashVideoOffer::Pays::CashOnly, 10});
            } else {
                ads->getFreeEnergy = true;
                ads->RewardedAdShowMultiple();
                shown = ads->videoOnScreen();
            }
        }
        for (long frame = 0; ads->videoOnScreen(); ++frame) {
            ASSERT_LT(frame, 10'000'000) << "video " << i << " never ended";
            engine.step(1.0 / 60.0);
        }
        paidBars += store.getInt(keys::EnergyBars, 0);
        paidCash += store.getInt(keys::Cash, 0) - cash;
    }
    EXPECT_EQ(paidBars, kVideos / 2);
    EXPECT_EQ(paidCash, 10 * kVideos / 2);
    EXPECT_FALSE(log.contains("Reward_Player: this video has been paid already"));
}

} // namespace
} // namespace bullride
