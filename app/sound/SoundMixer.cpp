/*
 * Mixes the playing voices, each a mono clip with its own read position, into one interleaved
 * stereo buffer. The voice table is the only link between the threads: play, pause and halt change
 * it, mix reads it and moves it on, each holding the same mutex. A channel is free exactly when
 * its voice has no clip, so ending a voice means resetting it.
 */
#include "sound/SoundMixer.h"

#include <algorithm>

namespace bullride::sound {

bool SoundMixer::play(int channel, SoundClipRef clip, bool loop) {
    std::lock_guard lock(mutex_);
    if (channel < 0) {
        // Stops at the lowest free channel, since setting `channel` ends the loop; channels 0 to 3
        // are never picked here.
        for (int ch = kOwnChannels; ch < kChannels && channel < 0; ++ch)
            if (!voices_[static_cast<std::size_t>(ch)].clip)
                channel = ch;
        if (channel < 0)
            return false;
    }
    if (channel >= kChannels)
        return false;
    voices_[static_cast<std::size_t>(channel)] = Voice{std::move(clip), 0, loop, false};
    return true;
}

void SoundMixer::pause(int channel) {
    std::lock_guard lock(mutex_);
    if (channel >= 0 && channel < kChannels)
        voices_[static_cast<std::size_t>(channel)].paused = true;
}

void SoundMixer::halt(int channel) {
    std::lock_guard lock(mutex_);
    if (channel >= 0 && channel < kChannels)
        voices_[static_cast<std::size_t>(channel)] = Voice{};
}

int SoundMixer::count(int channel, bool pausedOnly) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = voices_[static_cast<std::size_t>(ch)];
        if ((channel < 0 || ch == channel) && v.clip && (!pausedOnly || v.paused))
            ++n;
    }
    return n;
}

int SoundMixer::playing(int channel) const {
    return count(channel, false);
}

int SoundMixer::paused(int channel) const {
    return count(channel, true);
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    // Sums are 32-bit: 24 voices at full 16-bit level reach about 786,000, so clipping can wait
    // for the end.
    sum_.assign(static_cast<std::size_t>(frames), 0);
    for (Voice& v : voices_) {
        // A skipped voice keeps its position, so a clip that becomes ready late still starts at
        // its first sample.
        if (!v.clip || v.paused || !v.clip->ready.load(std::memory_order_acquire))
            continue;
        const std::vector<std::int16_t>& s = v.clip->samples;
        for (int i = 0; i < frames && v.clip; ++i) {
            if (v.at >= s.size()) {
                // An empty clip ends even when looped, as going back to 0 would read past its end.
                if (!v.loop || s.empty()) {
                    v = Voice{};
                    break;
                }
                v.at = 0;
            }
            sum_[static_cast<std::size_t>(i)] += s[v.at++];
        }
        // A voice that ended exactly with this buffer is done too.
        if (v.clip && !v.loop && v.at >= s.size())
            v = Voice{};
    }
    for (int i = 0; i < frames; ++i) {
        const auto m = static_cast<std::int16_t>(std::clamp(
            sum_[static_cast<std::size_t>(i)], std::int32_t{-32768}, std::int32_t{32767}));
        out[2 * i] = m;
        out[2 * i + 1] = m;
    }
}

} // namespace bullride::sound
