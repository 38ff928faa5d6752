#include "state/SavedKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace bullride {
namespace {

// Saved names are a file format: any change here orphans players' values, so each spelling is
// pinned, odd ones included.
TEST(SavedKeysTest, PlainKeysKeepTheirStoredSpelling) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {keys::Cash, "Cash"},
        {keys::Score, "Score"},
        {keys::LevelNo, "LevelNo"},
        {keys::Completed_Levels, "Completed_Levels"},
        {keys::LoadedLevel, "LoadedLevel"},
        {keys::PlayingLevel, "PlayingLevel"},
        {keys::Completed_Level, "Completed_Level"},
        {keys::envSel, "envSel"},
        {keys::bull1Env, "bull1Env"},
        {keys::bull2Env, "bull2Env"},
        {keys::bull3Env, "bull3Env"},
        {keys::playerSel, "playerSel"},
        {keys::Bull_Selected, "Bull_Selected"},
        {keys::Player_Selected, "Player_Selected"},
        {keys::SelectedCar, "SelectedCar"},
        {keys::char2Unlocked, "char2Unlocked"},
        {keys::Coins, "Coins"},
        {keys::TotlePoints, "TotlePoints"},
        {keys::EnergyBars, "EnergyBars"},
        {keys::LastEnergyFillTime, "LastEnergyFillTime"},
        {keys::sysString, "sysString"},
        {keys::Lives, "Lives"},
        {keys::TutorialShown, "TutorialShown"},
        {keys::TotorialShown, "TotorialShown"},
        {keys::RewardWacthed, "RewardWacthed"},
        {keys::number, "number"},
    };
    std::set<std::string_view> seen;
    for (const auto& [key, spelled] : cases) {
        EXPECT_EQ(key, spelled);
        EXPECT_TRUE(seen.insert(key).second) << "two constants share " << key;
    }
}

TEST(SavedKeysTest, CompositeKeysAppendPlainDecimal) {
    const std::pair<std::string, std::string> cases[] = {
        {keys::isCompleted(3), "IsCompleted3"},
        {keys::isCompleted(10), "IsCompleted10"},
        {keys::timePlayed(1), "TimePlayed1"},
        {keys::timePlayed(9), "TimePlayed9"},
        {keys::timesLevelPlayed(3), "TimesLevelPlayed3"},
        {keys::points(3), "Points3"},
        {keys::points(12), "Points12"},
        {keys::bullUnlock(2), "Bull2_Unlock"},
        {keys::bullUnlock(0), "Bull0_Unlock"},
        {keys::bullUnlock(4), "Bull4_Unlock"},
        {keys::playerUnlock(1), "Player1_Unlock"},
        {keys::playerUnlock(10), "Player10_Unlock"},
        {keys::car(0), "Car0"},
        {keys::car(10), "Car10"},
        {keys::car(39), "Car39"},
    };
    for (const auto& [built, expected] : cases)
        EXPECT_EQ(built, expected);
}

TEST(SavedKeysTest, BullPageKeyPerEnvironment) {
    EXPECT_EQ(keys::bullPageKey(0), "bull1Env");
    EXPECT_EQ(keys::bullPageKey(1), "bull2Env");
    EXPECT_EQ(keys::bullPageKey(2), "bull3Env");
    // A bad index must not invent a key nobody reads.
    EXPECT_EQ(keys::bullPageKey(-1), "bull1Env");
    EXPECT_EQ(keys::bullPageKey(3), "bull3Env");
}

} // namespace
} // namespace bullride
