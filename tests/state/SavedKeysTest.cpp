/*
 * Pins the names and defaults under which progress is stored, so that a changed constant fails
 * here before it reaches a player's save. Fixed names are compared with literal spellings, int
 * keys are read and raised through keys::read and keys::add on an empty MemoryStore, and the
 * functions that build numbered names are checked with one-digit and two-digit numbers. No file is
 * involved.
 */
#include "state/SavedKeys.h"

#include "state/MemoryStore.h"

#include <gtest/gtest.h>

#include <limits>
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
    // Insert reports false for a name already in the set, so two constants that would overwrite
    // each other's value fail even if both rows match their own spelling.
    std::set<std::string_view> seen;
    for (const auto& [key, spelled] : cases) {
        EXPECT_EQ(key, spelled);
        EXPECT_TRUE(seen.insert(key).second) << "two constants share " << key;
    }
}

// What a fresh installation reads is part of the format too: the next-level and continue
// actions start from build index 1, everything else from 0.
TEST(SavedKeysTest, IntKeysReadTheirOwnDefaultWhileMissing) {
    const std::pair<keys::IntKey, int> cases[] = {
        {keys::Cash, 0},
        {keys::Score, 0},
        {keys::LevelNo, 0},
        {keys::Completed_Levels, 1},
        {keys::LoadedLevel, 1},
        {keys::Completed_Level, 1},
        {keys::playerSel, 0},
        {keys::Bull_Selected, 0},
        {keys::Player_Selected, 0},
        {keys::SelectedCar, 0},
        {keys::char2Unlocked, 0},
        {keys::Coins, 0},
        {keys::TotlePoints, 0},
        {keys::TutorialShown, 0},
        {keys::number, 0},
    };
    for (const auto& [key, missing] : cases) {
        // A new store for each key, so that the first read finds the key missing.
        MemoryStore store;
        EXPECT_EQ(keys::read(store, key), missing) << key.name;
        // The sum starts from the key's own default, not from zero: Completed_Levels gives 1 + 2 =
        // 3, Cash gives 0 + 2 = 2.
        EXPECT_EQ(keys::add(store, key, 2), missing + 2) << key.name;
        // The default of -100 can't be mistaken for 2 or 3, so it would show that add returned a
        // sum without storing it.
        EXPECT_EQ(store.getInt(key, -100), missing + 2) << key.name;
        store.setInt(key, -7);
        EXPECT_EQ(keys::read(store, key), -7) << "a stored value wins, whatever it is";
    }
    MemoryStore store;
    // One below the maximum plus 5 doesn't fit an int; the result has to stop at the maximum
    // instead of wrapping to a negative balance.
    store.setInt(keys::Cash, std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(keys::add(store, keys::Cash, 5), std::numeric_limits<int>::max());
}

TEST(SavedKeysTest, CompositeKeysAppendPlainDecimal) {
    // The two-digit rows show that numbers are neither padded nor cut: 3 gives Points3 and 12
    // gives Points12.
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
    // The index counts from 0 but the stored names count from 1, so index 0 belongs to bull1Env.
    EXPECT_EQ(keys::bullPageKey(0), "bull1Env");
    EXPECT_EQ(keys::bullPageKey(1), "bull2Env");
    EXPECT_EQ(keys::bullPageKey(2), "bull3Env");
    // A bad index must not invent a key nobody reads.
    EXPECT_EQ(keys::bullPageKey(-1), "bull1Env");
    // Out-of-range indexes go to the nearest end: -1 is treated as 0, and 3 as 2.
    EXPECT_EQ(keys::bullPageKey(3), "bull3Env");
}

} // namespace
} // namespace bullride
