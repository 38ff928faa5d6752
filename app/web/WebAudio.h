#pragma once

#include "engine/AudioSource.h"
#include "sound/SoundMixer.h"
#include "sound/SourceChannels.h"

#include <map>
#include <string>
#include <vector>

namespace bullride {
class Log;
}

namespace bullride::web {

// The speakers in a browser: the game's own mixer streamed through OpenAL (Web Audio under
// it), a few short buffers refilled every frame on the page's one thread. Clips are made
// between frames, never inside one, a few milliseconds' worth at a time, so that the first
// picture of the menu does not wait for all of them; a clip played before it is made starts
// when it is. The page resumes the audio context on the first touch that ends (a touch's start
// is no gesture to the browser). With no audio everything stays silent.
class WebAudio : public AudioSink {
public:
    explicit WebAudio(Log& log);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Clips to make before any other, in this order.
    void prepare(const std::vector<AudioClipRef>& clips);
    // Between frames: makes clips waiting to be made for about `milliseconds`; false once
    // none waits.
    bool makeSome(double milliseconds);
    bool clipsWaiting() const { return !toMake_.empty(); }
    // After each frame: refills the played buffers.
    void afterFrame();

    void play(const AudioSource& source, const AudioClip& clip, bool loop) override;
    void playOneShot(const AudioSource& source, const AudioClip& clip) override;
    void pause(const AudioSource& source) override;
    void forget(const AudioSource& source) override;

    bool open() const { return source_ != 0; }

    static constexpr int kRate = 44100;
    static constexpr int kBuffers = 4;
    static constexpr int kFramesPerBuffer = 1024;

private:
    sound::SoundClipRef clipFor(const AudioClip& clip);
    void make(sound::SoundClip& clip);
    void fill(unsigned buffer);

    Log& log_;
    sound::SoundMixer mixer_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    unsigned buffers_[kBuffers] = {};
    std::vector<std::int16_t> block_;
    std::map<std::string, sound::SoundClipRef> clips_;
    std::vector<sound::SoundClipRef> toMake_;
    sound::SourceChannels channels_{mixer_};
};

} // namespace bullride::web
