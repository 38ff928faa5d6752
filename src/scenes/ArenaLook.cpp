#include "scenes/ArenaLook.h"

namespace bullride {

namespace {
const std::array<ArenaLook, 3> kLooks{{
    {"Dusty Ranch",
     {0.56f, 0.78f, 0.96f, 1},
     {0.42f, 0.40f, 0.38f, 1},
     {1.0f, 0.96f, 0.86f, 1},
     {-0.35f, -1.0f, -0.45f},
     {0.80f, 0.66f, 0.44f, 1},
     {0.52f, 0.34f, 0.18f, 1},
     {0.60f, 0.45f, 0.30f, 1},
     {0.85f, 0.15f, 0.12f, 1},
     {{{0.80f, 0.20f, 0.20f, 1},
       {0.20f, 0.40f, 0.80f, 1},
       {0.90f, 0.80f, 0.25f, 1},
       {0.30f, 0.65f, 0.30f, 1}}},
     "bg_music_ranch"},
    {"Sunset Rodeo",
     {0.98f, 0.58f, 0.36f, 1},
     {0.45f, 0.30f, 0.30f, 1},
     {1.0f, 0.72f, 0.50f, 1},
     {0.8f, -0.55f, -0.35f},
     {0.66f, 0.36f, 0.24f, 1},
     {0.30f, 0.18f, 0.12f, 1},
     {0.45f, 0.22f, 0.20f, 1},
     {0.98f, 0.82f, 0.25f, 1},
     {{{0.95f, 0.55f, 0.15f, 1},
       {0.55f, 0.20f, 0.55f, 1},
       {0.95f, 0.95f, 0.85f, 1},
       {0.20f, 0.55f, 0.60f, 1}}},
     "bg_music_sunset"},
    {"Night Stadium",
     {0.06f, 0.08f, 0.20f, 1},
     {0.22f, 0.24f, 0.34f, 1},
     {0.85f, 0.90f, 1.0f, 1},
     {-0.2f, -1.0f, 0.25f},
     {0.36f, 0.38f, 0.42f, 1},
     {0.75f, 0.78f, 0.82f, 1},
     {0.20f, 0.22f, 0.30f, 1},
     {0.20f, 0.85f, 0.95f, 1},
     {{{0.95f, 0.25f, 0.55f, 1},
       {0.25f, 0.90f, 0.45f, 1},
       {0.95f, 0.90f, 0.20f, 1},
       {0.40f, 0.55f, 1.00f, 1}}},
     "bg_music_stadium"},
}};
} // namespace

const ArenaLook& arenaLook(int arena) {
    if (arena < 0 || arena >= static_cast<int>(kLooks.size()))
        arena = 0;
    return kLooks[static_cast<std::size_t>(arena)];
}

} // namespace bullride
