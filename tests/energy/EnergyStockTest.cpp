#include "support/EnergyFixture.h"

#include "base/Log.h"
#include "energy/EnergyStock.h"
#include "headless/GameHost.h"
#include "scenes/GameScenes.h"
#include "state/SaveTestSupport.h"
#include "state/SceneLayout.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bullride {
namespace {

using testing::EnergyFixture;

class EnergyStockTest : public EnergyFixture {};

// A stored count the scene cannot stand reads the same way in every reader, is stored back,
// and is said; the menu then shows it and charges from it.
TEST_F(EnergyStockTest, ACountAboveTheMostOrNotANumberReadsAsAFullStockInEveryReader) {
    struct Case {
        const char* label;
        bool asText;
        int stored;
        const char* warning;
    };
    const Case cases[] = {
        {"1000", false, 1000, "EnergyBars 1000 is above the most of 9; read as 9"},
        {"10", false, 10, "EnergyBars 10 is above the most of 9; read as 9"},
        {"text", true, 0, "EnergyBars \"abc\" is not a number; read as 9 and stored"},
        {"empty text", true, 0, "EnergyBars \"\" is not a number; read as 9 and stored"},
    };
    for (const Case& c : cases) {
        log.clear();
        savedBefore(3, minutesFromStart(-0.5));
        if (c.asText)
            store.setText(keys::EnergyBars, c.label == std::string("text") ? "abc" : "");
        else
            store.setInt(keys::EnergyBars, c.stored);
        load(0);
        EXPECT_EQ(count(), 9) << c.label;
        EXPECT_EQ(countText->text, "9/9") << c.label;
        EXPECT_EQ(shownBars(), 9) << c.label;
        EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f) << c.label;
        EXPECT_EQ(log.count(c.warning), 1) << c.label;
        energy->BtnPlayStart(1);
        EXPECT_EQ(count(), 8) << c.label << ": the ride is charged";
        EXPECT_EQ(countText->text, "8/9") << c.label;
    }
}

// A text count is read as missing by the rewards too: stored as the full stock, not as 0 + 1.
TEST_F(EnergyStockTest, ARewardOnATextCountStartsFromTheFullStock) {
    load(0);
    store.setText(keys::EnergyBars, "abc");
    EXPECT_FALSE(energy->stock().reward(1, 9));
    EXPECT_EQ(count(), 9);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "EnergyBars \"abc\" is not a number"));
}

// A missing count reads as each reader's default and stays missing, even a default above the
// most: only a stored count is repaired.
TEST_F(EnergyStockTest, AMissingCountIsNotRepaired) {
    EnergyStock stock(*engine, {5, 5});
    EXPECT_EQ(stock.count(keys::EnergyBarsShown), 9);
    EXPECT_EQ(stock.count(keys::EnergyBarsCounted), 0);
    EXPECT_FALSE(store.contains(keys::EnergyBars));
    store.setInt(keys::EnergyBars, 7);
    EXPECT_EQ(stock.count(keys::EnergyBarsShown), 5);
    EXPECT_EQ(count(), 5);
}

// The free bar a video pays shows on the bars, the fill and the text in that frame.
TEST_F(EnergyStockTest, AVideosFreeBarShowsOnEveryDisplayAtOnce) {
    savedBefore(0, minutesFromStart(-0.5));
    load(0);
    ASSERT_EQ(shownBars(), 0);
    ui->Give_FreeEnergy();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(shownBars(), 1);
    EXPECT_TRUE(bars[0]->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f / 9.0f);
    EXPECT_EQ(countText->text, "1/9");
}

TEST_F(EnergyStockTest, EveryChangeIsAnnouncedWithItsOldAndNewCount) {
    savedBefore(4, minutesFromStart(-0.5));
    load(0);
    std::vector<std::pair<int, int>> heard;
    Subscription s = engine->events().subscribe<EnergyChanged>(
        [&](const EnergyChanged& e) { heard.emplace_back(e.before, e.after); });
    energy->BtnPlayStart(1);
    ui->RewardOnVideo();
    after(61);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{4, 3}, {3, 4}, {4, 5}}));
}

// The charge's pay-back mark: cleared by the charged level's start, paid back by any other.
TEST_F(EnergyStockTest, AChargeWhoseLevelNeverStartedIsPaidBackOnce) {
    savedBefore(5, minutesFromStart(-0.5));
    load(0);
    energy->BtnPlayStart(3);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(keys::read(store, keys::ChargedRide), 4);
    load(3);
    EXPECT_EQ(keys::read(store, keys::ChargedRide), 0) << "the ride began";
    EXPECT_EQ(count(), 4);
    load(0);
    EXPECT_EQ(count(), 4) << "a ride that began is not paid back";

    energy->BtnPlayStart(2);
    EXPECT_EQ(count(), 3);
    load(0); // the level never came
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(countText->text, "4/9");
    EXPECT_EQ(log.count("EnergyBars: the ride charged for scene 2 never began; its bar is paid "
                        "back"),
              1);
    load(0);
    EXPECT_EQ(count(), 4) << "paid back once";
}

// The game killed in the frame between the charged start and its level: the next start pays
// the bar back. The save is the real one, the kill a real SIGKILL.
TEST(EnergyStockKillTest, AKillBetweenTheChargeAndItsLevelCostsNoBar) {
    TempFolder folder;
    constexpr double kDt = 1.0 / 30.0;
    HostOptions options;
    options.savePath = (folder.path() / "save.db").string();
    options.now = makeLocalTime(2026, 12, 23, 10, 0, 0);
    {
        GameHost host(options);
        registerGameScenes(host.engine());
        host.store().setInt(keys::TutorialShown, 1);
        ASSERT_TRUE(host.engine().loadSceneImmediately(kMenuScene));
        host.store().setInt(keys::EnergyBars, 5);
        host.step(kDt);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        GameHost host(options);
        registerGameScenes(host.engine());
        if (!host.engine().loadSceneImmediately(kMenuScene) || !TimeSpanEnergyBars::Instance())
            ::_exit(2);
        TimeSpanEnergyBars::Instance()->BtnPlayStart(1);
        host.step(kDt); // the charge is committed with this frame
        if (host.engine().activeSceneIndex() != kMenuScene || !host.engine().loadPending() ||
            host.store().getInt(keys::EnergyBars, -1) != 4)
            ::_exit(3);
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run was not stopped between the charge and the level: "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    GameHost host(options);
    CapturedLog heard;
    host.log().listen([&](LogLevel level, std::string_view line) { heard.write(level, line); });
    registerGameScenes(host.engine());
    EXPECT_EQ(host.store().getInt(keys::EnergyBars, -1), 4) << "the charge was saved";
    ASSERT_TRUE(host.engine().loadSceneImmediately(kMenuScene));
    EXPECT_EQ(host.store().getInt(keys::EnergyBars, -1), 5);
    EXPECT_TRUE(heard.contains(LogLevel::Warning, "the ride charged for scene 1 never began"));
    host.step(kDt);
    EXPECT_EQ(keys::read(host.store(), keys::ChargedRide), 0);
}

} // namespace
} // namespace bullride
