#pragma once

#include <string>
#include <string_view>

// Every saved key name, spelled exactly as it sits in players' save files; each constant is
// named after its key. The names are a stored format: an odd spelling here ("TotlePoints",
// "RewardWacthed") is the real key, and fixing it would orphan every player's saved value.
namespace bullride::keys {

// Progress and money.
inline constexpr std::string_view Cash = "Cash";   // int, the player's cash, never negative
inline constexpr std::string_view Score = "Score"; // int, running total of every cash update amount
inline constexpr std::string_view LevelNo = "LevelNo"; // int, levels open beyond the first
inline constexpr std::string_view Completed_Levels =
    "Completed_Levels"; // int, build index the next-level actions load
inline constexpr std::string_view LoadedLevel =
    "LoadedLevel"; // int, random build index loaded once past the last level
inline constexpr std::string_view PlayingLevel =
    "PlayingLevel"; // int, build index + 1 where a cash target was reached
inline constexpr std::string_view Completed_Level =
    "Completed_Level"; // int, build index the continue action loads (not Completed_Levels)

// Selections.
inline constexpr std::string_view envSel = "envSel";       // int, environment page chosen, 0..2
inline constexpr std::string_view bull1Env = "bull1Env";   // int, bull page chosen in environment 1
inline constexpr std::string_view bull2Env = "bull2Env";   // int, bull page chosen in environment 2
inline constexpr std::string_view bull3Env = "bull3Env";   // int, bull page chosen in environment 3
inline constexpr std::string_view playerSel = "playerSel"; // int, rider number the level shows
inline constexpr std::string_view Bull_Selected = "Bull_Selected"; // int, bull chosen in the shop
inline constexpr std::string_view Player_Selected =
    "Player_Selected"; // int, rider chosen in the rider shop (the level uses playerSel)
inline constexpr std::string_view SelectedCar =
    "SelectedCar"; // int, which vehicle child is shown: 0 car, 1 truck, 2 plane

// Unlocks and shop balances.
inline constexpr std::string_view char2Unlocked =
    "char2Unlocked"; // int, above 0 once the second rider is bought with cash
inline constexpr std::string_view Coins = "Coins"; // int, balance one shop buy action spends
inline constexpr std::string_view TotlePoints =
    "TotlePoints"; // int, balance the other shop buy action spends

// Energy and clock.
inline constexpr std::string_view EnergyBars = "EnergyBars"; // int, energy bars in stock
inline constexpr std::string_view LastEnergyFillTime =
    "LastEnergyFillTime"; // text, the moment the next energy bar is timed from; empty = first run
inline constexpr std::string_view sysString =
    "sysString"; // text, the quit time packed as a signed 64-bit decimal
inline constexpr std::string_view Lives = "Lives"; // int, always 10 when written

// First-run flags, advert status and tool counter.
inline constexpr std::string_view TutorialShown =
    "TutorialShown"; // int, 1 once the tutorial scene was started from the menu
inline constexpr std::string_view TotorialShown =
    "TotorialShown"; // int, 1 once a level's help overlay was closed (not TutorialShown)
inline constexpr std::string_view RewardWacthed =
    "RewardWacthed"; // int, last rewarded video: 0 reset, 1 watched, 2 failed or skipped
inline constexpr std::string_view number = "number"; // int, sequence number of the next capture

// Composite keys: prefix, the number in plain decimal, then the suffix if any.
std::string isCompleted(int n);      // int, 1 once level n (build index) is completed
std::string timePlayed(int n);       // int, ride-time steps spent on level n before completion
std::string timesLevelPlayed(int n); // int, falls on level n before completion
std::string points(int n);           // int, TimePlayed n / TimesLevelPlayed n, truncated
std::string bullUnlock(int i);       // int, 1 once bull i is bought in the bull shop
std::string playerUnlock(int i);     // int, 1 once rider i is bought in the rider shop
std::string car(int i);              // int, 1 makes item i join the car list

// The bull page key of environment 0..2 ("bull1Env".."bull3Env"); out-of-range values clamp
// to the nearest environment so a bad index never invents a new key.
std::string bullPageKey(int environment);

} // namespace bullride::keys
