#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bullride::sound {

// A sound made from its clip's name: mono 16-bit samples, filled in once off the main thread.
// `ready` turns true when the samples are there; until then a voice of it waits silently.
struct SoundClip {
    std::string name;
    float seconds = 0.5f;
    std::vector<std::int16_t> samples;
    std::atomic<bool> ready{false};
    std::thread::id madeOn; // the thread that made it, once ready
};
using SoundClipRef = std::shared_ptr<SoundClip>;

// The voices that play at once and their mixing into the output, called from the game's
// thread (play, pause) and the sound device's (mix). Channels below kOwnChannels are kept for
// the sources' own clips (the music); one-shots take any free channel above them.
class SoundMixer {
public:
    static constexpr int kChannels = 24;
    static constexpr int kOwnChannels = 4;

    // Starts the clip from its beginning on `channel`, replacing what was there; with a
    // channel below 0, on a free one-shot channel. False (and nothing played) when none is free.
    bool play(int channel, SoundClipRef clip, bool loop);
    void pause(int channel);
    void halt(int channel);
    // A channel with a voice, paused or not, or still waiting for its clip. -1: all channels.
    int playing(int channel) const;
    int paused(int channel) const;

    // Adds every voice into `frames` interleaved stereo frames and moves them on.
    void mix(std::int16_t* out, int frames);

private:
    struct Voice {
        SoundClipRef clip;
        std::size_t at = 0;
        bool loop = false;
        bool paused = false;
    };
    int count(int channel, bool pausedOnly) const;

    mutable std::mutex mutex_;
    std::array<Voice, kChannels> voices_;
    std::vector<std::int32_t> sum_;
};

} // namespace bullride::sound
