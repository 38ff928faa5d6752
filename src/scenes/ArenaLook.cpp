#include "scenes/ArenaLook.h"

namespace bullride {

namespace {
const std::array<ArenaLook, 3> kLooks{{
    // A ranch at midday: the sun high, soft short shadows, a wooden corral.
    {"Dusty Ranch",
     {0.56f, 0.78f, 0.96f, 1},
     {0.44f, 0.42f, 0.40f, 1},
     {1.0f, 0.96f, 0.86f, 1},
     {-0.30f, -1.0f, -0.35f},
     {0.80f, 0.66f, 0.44f, 1},
     {0.74f, 0.58f, 0.38f, 1},
     {0.52f, 0.34f, 0.18f, 1},
     {0.58f, 0.43f, 0.28f, 1},
     {0.85f, 0.15f, 0.12f, 1},
     {{{0.55f, 0.30f, 0.28f, 1},
       {0.32f, 0.40f, 0.55f, 1},
       {0.62f, 0.56f, 0.34f, 1},
       {0.36f, 0.50f, 0.34f, 1}}},
     "bg_music_ranch",
     {0.0f, 3.7f, 8.6f},
     -14.0f,
     50.0f},
    // A rodeo at sunset: the sun low behind the right-hand stands, long shadows across the
    // sand, tall tiered stands all round.
    {"Sunset Rodeo",
     {0.98f, 0.58f, 0.36f, 1},
     {0.46f, 0.32f, 0.34f, 1},
     {1.0f, 0.70f, 0.45f, 1},
     {-0.85f, -0.42f, -0.30f},
     {0.70f, 0.40f, 0.26f, 1},
     {0.62f, 0.34f, 0.22f, 1},
     {0.95f, 0.92f, 0.85f, 1},
     {0.42f, 0.22f, 0.22f, 1},
     {0.98f, 0.82f, 0.25f, 1},
     {{{0.50f, 0.34f, 0.30f, 1},
       {0.40f, 0.28f, 0.42f, 1},
       {0.58f, 0.50f, 0.44f, 1},
       {0.30f, 0.40f, 0.42f, 1}}},
     "bg_music_sunset",
     {0.0f, 3.3f, 8.2f},
     -11.0f,
     52.0f},
    // A stadium at night: floodlights on four towers light the floor and throw shadows four
    // ways; padded boards round an eight-sided ring.
    {"Night Stadium",
     {0.05f, 0.07f, 0.17f, 1},
     {0.14f, 0.15f, 0.24f, 1},
     {0.35f, 0.40f, 0.55f, 1},
     {-0.2f, -1.0f, 0.25f},
     {0.30f, 0.31f, 0.34f, 1},
     {0.36f, 0.34f, 0.30f, 1},
     {0.15f, 0.35f, 0.80f, 1},
     {0.16f, 0.17f, 0.24f, 1},
     {0.20f, 0.85f, 0.95f, 1},
     {{{0.30f, 0.26f, 0.34f, 1},
       {0.24f, 0.32f, 0.30f, 1},
       {0.36f, 0.34f, 0.26f, 1},
       {0.26f, 0.30f, 0.40f, 1}}},
     "bg_music_stadium",
     {0.0f, 4.2f, 8.8f},
     -17.0f,
     50.0f},
}};
} // namespace

const ArenaLook& arenaLook(int arena) {
    if (arena < 0 || arena >= static_cast<int>(kLooks.size()))
        arena = 0;
    return kLooks[static_cast<std::size_t>(arena)];
}

} // namespace bullride
