#pragma once

#include <limits>

namespace bullride {

// The game's scenes by build index: the menu first, then the nine levels, three arenas
// (environments) of three bulls each, then the tutorial.
inline constexpr int kMenuScene = 0;
inline constexpr int kEnvironmentCount = 3;
inline constexpr int kBullsPerEnvironment = 3;
inline constexpr int kLevelCount = kEnvironmentCount * kBullsPerEnvironment;

// The level scene of bull page `bull` (0..2) in environment `environment` (0..2).
constexpr int levelIndex(int environment, int bull) {
    return kBullsPerEnvironment * environment + bull + 1;
}

inline constexpr int kFirstLevelScene = levelIndex(0, 0);
inline constexpr int kLastLevelScene = levelIndex(kEnvironmentCount - 1, kBullsPerEnvironment - 1);
inline constexpr int kTutorialScene = 10;

constexpr bool isLevelScene(int buildIndex) {
    return buildIndex >= kFirstLevelScene && buildIndex <= kLastLevelScene;
}

// The number of a level scene's level, counted from 0 as "LevelNo" counts the open ones.
constexpr int levelNumber(int levelScene) {
    return levelScene - kFirstLevelScene;
}

// levelIndex the other way round, for any build index: the environment it falls in (those
// before the first level count to the first environment, those after the last to the last)
// and its bull page there.
constexpr int environmentOf(int buildIndex) {
    if (buildIndex < levelIndex(1, 0))
        return 0;
    if (buildIndex >= levelIndex(kEnvironmentCount - 1, 0))
        return kEnvironmentCount - 1;
    return levelNumber(buildIndex) / kBullsPerEnvironment;
}
constexpr int bullPageOf(int buildIndex) {
    const long long page =
        static_cast<long long>(buildIndex) - levelIndex(environmentOf(buildIndex), 0);
    return page < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                  : static_cast<int>(page);
}

} // namespace bullride
