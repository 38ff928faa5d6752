#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace bullride::sound {

// What a clip sounds like, from its name.
enum class SoundKind {
    Music,   // "music", "bg": a melody that loops without a seam
    Fall,    // "fall", "over": a falling tone
    Fanfare, // "complete", "win": a rising arpeggio
    Growl,   // "bull": a low growl and snort
    Grunt,   // "girl", "boy", "man": a short voiced grunt, higher for the girl
    Cheer,   // "cheer", "crowd": a burst of crowd noise
    Coin,    // "cash", "coin": two bright blips
    Blip,    // anything else
};

SoundKind soundKindFor(std::string_view clipName);

// The clip as mono 16-bit samples at `sampleRate`, `seconds` long (kept between 0.05 and
// 30 s). The same name always gives the same sound.
std::vector<std::int16_t> synthesize(std::string_view clipName, float seconds, int sampleRate);

} // namespace bullride::sound
