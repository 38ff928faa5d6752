#pragma once

#include "ride/Bull.h"
#include "state/SceneLayout.h"

#include <array>

namespace bullride {

// One row per level: the one place a level is tuned.
struct LevelRow {
    int buildIndex;   // levelIndex(arena, the bull's page in its arena)
    int arena;        // environment 0..2
    int bullType;     // PLAYER_TYPE 0..3
    float stamina;    // ride length, seconds
    int reward;       // cash for a completion
    float buckDamage; // percent of the bar each landing takes
    float minTH;      // pause before the next jerk, drawn from minTH..maxTH seconds
    float maxTH;
    ROTATION_DIRECTION rotationDirection;
};

const std::array<LevelRow, kLevelCount>& levelTable();
// The row of a level scene, or null for any other build index.
const LevelRow* levelRow(int buildIndex);

} // namespace bullride
