#pragma once

#include "platform/AudioSource.h"

#include <map>
#include <string>

struct Mix_Chunk;

namespace bullride {
class Log;
}

namespace bullride::desktop {

// The speakers: every clip is synthesised from its name once and kept. One-shots overlap on
// free channels; a source's own clip (the music) has a channel of its own, so pausing the
// source pauses just that. With no audio device everything stays silent.
class MixerAudio : public AudioSink {
public:
    // `driver`: an SDL audio driver to use instead of the system's choice (tests).
    explicit MixerAudio(Log& log, const char* driver = nullptr);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void play(const AudioSource& source, const AudioClip& clip, bool loop) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip) override;
    void pause(const AudioSource& source) override;
    void forget(const AudioSource& source) override;

    bool available() const { return open_; }
    // The source's own channel, -1 when it has none.
    int channelOf(const AudioSource& source) const;
    std::size_t cachedClips() const { return chunks_.size(); }
    int sampleRate() const { return rate_; }

    static constexpr int kChannels = 24;
    static constexpr int kOwnChannels = 4; // reserved for sources' own clips

private:
    Mix_Chunk* chunkFor(const AudioClip& clip);
    int ownChannel(const AudioSource& source);

    Log& log_;
    bool subsystem_ = false;
    bool open_ = false;
    int rate_ = 44100;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, int> ownChannels_;
    bool warnedChannels_ = false;
};

} // namespace bullride::desktop
