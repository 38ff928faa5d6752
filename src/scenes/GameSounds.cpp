/*
 * Builds two clip lists from constant tables of names and lengths, each on its first request, and
 * finds clips by name across both. A listed name is served from its list, while an unlisted one
 * goes to makeClip() on every call.
 */
#include "scenes/GameSounds.h"

#include <iterator>
#include <string>

namespace bullride {

namespace {
struct Sound {
    const char* name;
    float seconds;
};
constexpr Sound kSounds[] = {
    {"bg_music_ranch", 8.0f}, {"bg_music_sunset", 8.0f},  {"bg_music_stadium", 8.0f},
    {"girl_oh_1", 0.4f},      {"girl_oh_2", 0.4f},        {"boy_oh_1", 0.4f},
    {"boy_oh_2", 0.4f},       {"bull_snort_1", 0.6f},     {"bull_snort_2", 0.6f},
    {"bull_snort_3", 0.6f},   {"man_fall_1", 1.0f},       {"man_fall_2", 1.0f},
    {"girl_fall_1", 1.0f},    {"girl_fall_2", 1.0f},      {"over_1", 1.0f},
    {"over_2", 1.0f},         {"level_complete_1", 1.5f}, {"cash_target_1", 1.0f},
    {"crowd_cheer_1", 1.0f},  {"bg_music_menu", 8.0f},
};
// Played by the front ends over the scenes: a payment counting up on its display.
constexpr Sound kFrontEndSounds[] = {{"reward_coin_1", 0.3f}};

// The range is half-open: last is one past the final row, as std::end gives it, and equal pointers
// yield an empty list.
std::vector<AudioClipRef> clipsOf(const Sound* first, const Sound* last) {
    std::vector<AudioClipRef> out;
    for (const Sound* s = first; s != last; ++s)
        out.push_back(makeClip(s->name, s->seconds));
    return out;
}
} // namespace

const std::vector<AudioClipRef>& frontEndSounds() {
    static const std::vector<AudioClipRef> sounds =
        clipsOf(std::begin(kFrontEndSounds), std::end(kFrontEndSounds));
    return sounds;
}

const std::vector<AudioClipRef>& gameSounds() {
    // The lambda runs once, at the first call; later calls return the same vector, so a reference
    // to it stays valid until the program exits.
    static const std::vector<AudioClipRef> sounds = [] {
        std::vector<AudioClipRef> out;
        for (const Sound& s : kSounds)
            out.push_back(makeClip(s.name, s.seconds));
        return out;
    }();
    return sounds;
}

AudioClipRef gameSound(std::string_view name) {
    for (const AudioClipRef& c : gameSounds())
        if (c->name == name)
            return c;
    // For example, "reward_coin_1" matches nothing in the first list and is found here, with its
    // 0.3 seconds.
    for (const AudioClipRef& c : frontEndSounds())
        if (c->name == name)
            return c;
    return makeClip(std::string(name));
}

} // namespace bullride
