#pragma once

#include "engine/AudioSource.h"

#include <string_view>
#include <vector>

namespace bullride {

// Every sound the scenes play, each with its length, the three arenas' music first. The window
// makes them all ready at start, so no frame ever waits for a sound to be made.
const std::vector<AudioClipRef>& gameSounds();

// The sounds the front ends play over the scenes (no scene plays them); made ready at start too.
const std::vector<AudioClipRef>& frontEndSounds();

// The sound of that name from gameSounds() or frontEndSounds(); a half-second clip for a name not
// there, which the window then makes when it is first played.
AudioClipRef gameSound(std::string_view name);

} // namespace bullride
