#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bullride {
class KeyValueStore;
}

// Every saved key name, spelled exactly as it sits in players' save files; each constant is
// named after its key. The names are a stored format: an odd spelling here ("TotlePoints",
// "RewardWacthed") is the real key, and fixing it would orphan every player's saved value.
//
// An int key that every reader reads with the same default is an IntKey that carries that
// default: read it with keys::read, change it with keys::add. The other keys are plain names:
// those nothing reads, those a reader names in its settings, the texts (read with the empty
// text), and "EnergyBars", whose readers want different defaults on purpose.
namespace bullride::keys {

// An int key and the value its readers take while it is missing.
struct IntKey {
    std::string_view name;
    int missing;
    constexpr operator std::string_view() const { return name; }
};

// The stored value, or the key's default while it is missing.
int read(const KeyValueStore& store, IntKey key);
// Adds to the value read with the key's default and stores the sum, clamped to the int range.
int add(KeyValueStore& store, IntKey key, std::int64_t delta);

// Progress and money.
// The player's cash, never negative.
inline constexpr IntKey Cash{"Cash", 0};
// Running total of every cash update amount.
inline constexpr IntKey Score{"Score", 0};
// Levels open beyond the first.
inline constexpr IntKey LevelNo{"LevelNo", 0};
// Build index the next-level actions load.
inline constexpr IntKey Completed_Levels{"Completed_Levels", 1};
// Random build index loaded once past the last level.
inline constexpr IntKey LoadedLevel{"LoadedLevel", 1};
// Int, build index + 1 where a cash target was reached; never read.
inline constexpr std::string_view PlayingLevel = "PlayingLevel";
// Build index the continue action loads (not Completed_Levels).
inline constexpr IntKey Completed_Level{"Completed_Level", 1};

// Selections. The environment and bull pages are ints, read only by a page scroller whose
// settings name the key, with 0.
inline constexpr std::string_view envSel = "envSel";     // environment page chosen, 0..2
inline constexpr std::string_view bull1Env = "bull1Env"; // bull page chosen in environment 1
inline constexpr std::string_view bull2Env = "bull2Env"; // bull page chosen in environment 2
inline constexpr std::string_view bull3Env = "bull3Env"; // bull page chosen in environment 3
// Rider number the level shows.
inline constexpr IntKey playerSel{"playerSel", 0};
// Bull chosen in the shop.
inline constexpr IntKey Bull_Selected{"Bull_Selected", 0};
// Rider chosen in the rider shop (the level shows playerSel).
inline constexpr IntKey Player_Selected{"Player_Selected", 0};
// Which vehicle child is shown: 0 car, 1 truck, 2 plane.
inline constexpr IntKey SelectedCar{"SelectedCar", 0};

// Unlocks and shop balances.
// Above 0 once the second rider is bought with cash.
inline constexpr IntKey char2Unlocked{"char2Unlocked", 0};
// Balance one shop buy action spends.
inline constexpr IntKey Coins{"Coins", 0};
// Balance the other shop buy action spends.
inline constexpr IntKey TotlePoints{"TotlePoints", 0};

// Energy and clock.
// Int, energy bars in stock. Its readers differ on purpose in what a missing count means:
// comparisons and the rewards read it with EnergyBarsCounted (0); the energy bars' load at
// start, the charge and the clamp after a refill read it with the stock's maximum (the number
// of bar objects in the scene); the energy texts and the fill image show EnergyBarsShown (9).
inline constexpr std::string_view EnergyBars = "EnergyBars";
inline constexpr int EnergyBarsCounted = 0;
inline constexpr int EnergyBarsShown = 9;
// Text, the moment the next energy bar is timed from; empty means the first run.
inline constexpr std::string_view LastEnergyFillTime = "LastEnergyFillTime";
// Int, the build index + 1 of a ride whose energy bar was charged and whose level has had no
// frame yet; 0 or missing when none. A start elsewhere pays that bar back.
inline constexpr IntKey ChargedRide{"ChargedRide", 0};
// Text, the quit time packed as a signed 64-bit decimal; never read.
inline constexpr std::string_view sysString = "sysString";
// Int, always 10 when written; never read.
inline constexpr std::string_view Lives = "Lives";

// First-run flags, advert status and tool counter.
// 1 once the tutorial scene was started from the menu.
inline constexpr IntKey TutorialShown{"TutorialShown", 0};
// Int, 1 once a level's help overlay was closed (not TutorialShown); never read.
inline constexpr std::string_view TotorialShown = "TotorialShown";
// Int, the last rewarded video: 0 reset, 1 watched, 2 failed or skipped; never read.
inline constexpr std::string_view RewardWacthed = "RewardWacthed";
// Sequence number of the next capture.
inline constexpr IntKey number{"number", 0};

// Composite keys: prefix, the number in plain decimal, then the suffix if any. Every one is an
// int, read with compositeMissing.
inline constexpr int compositeMissing = 0;
std::string isCompleted(int n);      // 1 once level n (build index) is completed
std::string timePlayed(int n);       // ride-time steps spent on level n before completion
std::string timesLevelPlayed(int n); // falls on level n before completion
std::string points(int n);           // TimePlayed n / TimesLevelPlayed n, truncated
std::string bullUnlock(int i);       // 1 once bull i is bought in the bull shop
std::string playerUnlock(int i);     // 1 once rider i is bought in the rider shop
std::string car(int i);              // 1 makes item i join the car list

// The bull page key of environment 0..2 ("bull1Env".."bull3Env"); out-of-range values clamp
// to the nearest environment so a bad index never invents a new key.
std::string bullPageKey(int environment);

} // namespace bullride::keys
