#pragma once

#include "engine/AudioSource.h"
#include "sound/SoundMixer.h"
#include "sound/SourceChannels.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bullride {
class Log;
}

namespace bullride::desktop {

using sound::SoundClip;
using sound::SoundClipRef;
using sound::SoundMixer;

// The speakers, on SDL's own audio device and our mixer. Every clip is synthesised from its
// name once, on a sound thread of its own, never inside a frame: clips handed to prepare() are
// made as soon as the device is open, and a clip played before it is ready starts when it is.
// The device is opened on that thread too, while the window opens, so neither the first frame
// nor the exit waits for it. One-shots overlap on free channels; a source's own clip (the
// music) has a channel of its own, so pausing the source pauses just that. With no audio
// device everything stays silent and nothing is made.
class MixerAudio : public AudioSink {
public:
    // `driver`: an SDL audio driver to use instead of the system's choice (tests).
    explicit MixerAudio(Log& log, const char* driver = nullptr);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Clips to make ready before anything plays them, made in this order.
    void prepare(const std::vector<AudioClipRef>& clips);

    void play(const AudioSource& source, const AudioClip& clip, bool loop) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip) override;
    void pause(const AudioSource& source) override;
    void forget(const AudioSource& source) override;

    // Waits until the device has opened or failed to; true when it opened.
    bool waitForDevice();
    // Waits until every clip asked for so far is made (or the device failed).
    void waitForClips();
    // The clip once it is made; null before, or when it was never asked for.
    const SoundClip* made(const AudioClip& clip) const;
    // The source's own channel, -1 when it has none.
    int channelOf(const AudioSource& source) const;
    std::size_t cachedClips() const { return clips_.size(); }
    int sampleRate() const { return rate_.load(); }
    const SoundMixer& mixer() const { return mixer_; }

    static constexpr int kChannels = SoundMixer::kChannels;
    static constexpr int kOwnChannels = SoundMixer::kOwnChannels;

private:
    enum class Device { Opening, Open, Failed };

    void run(const std::string& driver, bool driverGiven);
    bool openDevice(const char* driver);
    void makeClips();
    // The device's fate, logged once on the game's thread.
    void reportDevice();
    // Null when the device failed.
    SoundClipRef clipFor(const AudioClip& clip);
    int ownChannel(const AudioSource& source);

    Log& log_;
    SoundMixer mixer_;
    std::atomic<int> rate_{44100};
    std::uint32_t device_ = 0;
    bool audioStarted_ = false;

    mutable std::mutex mutex_; // guards what follows, shared with the sound thread
    std::condition_variable changed_;
    Device state_ = Device::Opening;
    std::string failure_;
    std::deque<SoundClipRef> toMake_;
    int making_ = 0;
    bool stop_ = false;

    // The game's thread only.
    std::map<std::string, SoundClipRef> clips_;
    sound::SourceChannels channels_{mixer_};
    bool reported_ = false;
    bool warnedChannels_ = false;

    std::thread thread_; // last: started when all above is ready
};

} // namespace bullride::desktop
