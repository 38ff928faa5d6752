/*
 * Gives each sound source at most one of the mixer's own channels: take reuses the source's
 * channel or picks the lowest free one, pause looks it up, and forget silences and frees it.
 */
#include "sound/SourceChannels.h"

namespace bullride::sound {

int SourceChannels::take(const AudioSource& source) {
    auto it = channels_.find(&source);
    if (it != channels_.end())
        return it->second;
    for (int ch = 0; ch < SoundMixer::kOwnChannels; ++ch) {
        bool taken = false;
        for (const auto& [s, c] : channels_)
            taken = taken || c == ch;
        if (!taken) {
            channels_[&source] = ch;
            return ch;
        }
    }
    return -1;
}

int SourceChannels::of(const AudioSource& source) const {
    auto it = channels_.find(&source);
    return it == channels_.end() ? -1 : it->second;
}

void SourceChannels::pause(const AudioSource& source) {
    const int ch = of(source);
    if (ch >= 0)
        mixer_.pause(ch);
}

void SourceChannels::forget(const AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end())
        return;
    // Halted before the entry goes: erasing alone would leave the clip sounding on a channel that
    // take can hand to another source.
    mixer_.halt(it->second);
    channels_.erase(it);
}

} // namespace bullride::sound
