#pragma once

#include "sound/SoundMixer.h"

#include <map>

namespace bullride {
class AudioSource;
}

namespace bullride::sound {

// Which of the mixer's own channels each sound source holds. A source playing a clip of its own
// (the music) keeps one channel for as long as it lives, so pausing the source pauses just that;
// once every own channel is held, further sources get none and play on the one-shot channels.
class SourceChannels {
public:
    explicit SourceChannels(SoundMixer& mixer) : mixer_(mixer) {}

    // The source's channel, the first free one given on its first call; -1 when none is free.
    int take(const AudioSource& source);
    // The source's channel, -1 when it holds none.
    int of(const AudioSource& source) const;
    // Pauses the source's channel, if it holds one.
    void pause(const AudioSource& source);
    // The source is gone: its channel falls silent and is free for the next.
    void forget(const AudioSource& source);

private:
    SoundMixer& mixer_;
    std::map<const AudioSource*, int> channels_;
};

} // namespace bullride::sound
