/*
 * Keeps an OpenAL source supplied with short buffers that the mixer fills. Playing a clip looks it
 * up by name and length and hands it to the mixer at once, while makeSome produces its samples
 * later; afterFrame refills the buffers that have been played. A zero source_ means there is no
 * audio, and afterFrame and clipFor stop there.
 */
#include "web/WebAudio.h"

#include "base/Log.h"
#include "sound/SoundSynth.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten.h>

#include <cstdio>

namespace bullride::web {

namespace {
std::string clipKey(const AudioClip& clip) {
    char length[32];
    std::snprintf(length, sizeof length, "@%.3f", static_cast<double>(clip.seconds));
    return clip.name + length;
}
} // namespace

WebAudio::WebAudio(Log& log) : log_(log), block_(kFramesPerBuffer * 2) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        log_.warning("no sound: the browser has no audio output");
        return;
    }
    device_ = device;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        log_.warning("no sound: the audio context does not start");
        return;
    }
    context_ = context;
    alGenSources(1, &source_);
    // Four buffers of 1024 frames at 44100 Hz hold about 93 ms, the longest gap between refills
    // that the sound can bridge.
    alGenBuffers(kBuffers, buffers_);
    for (unsigned b : buffers_)
        fill(b);
    alSourceQueueBuffers(source_, kBuffers, buffers_);
    alSourcePlay(source_);
    log_.info("sound: " + std::to_string(kRate) + " Hz through the browser");
}

WebAudio::~WebAudio() {
    if (source_) {
        // OpenAL refuses to delete a buffer still queued on a source, so the source goes first.
        alSourceStop(source_);
        alDeleteSources(1, &source_);
        alDeleteBuffers(kBuffers, buffers_);
    }
    alcMakeContextCurrent(nullptr);
    if (context_)
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    if (device_)
        alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void WebAudio::fill(unsigned buffer) {
    mixer_.mix(block_.data(), kFramesPerBuffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, block_.data(),
                 static_cast<ALsizei>(block_.size() * sizeof(std::int16_t)), kRate);
}

void WebAudio::make(sound::SoundClip& clip) {
    // The samples are complete before ready is set; the release store keeps that order for a
    // reader that loads ready with acquire.
    clip.samples = sound::synthesize(clip.name, clip.seconds, kRate);
    clip.ready.store(true, std::memory_order_release);
}

void WebAudio::prepare(const std::vector<AudioClipRef>& clips) {
    for (const AudioClipRef& c : clips)
        if (c)
            clipFor(*c);
}

bool WebAudio::makeSome(double milliseconds) {
    const double until = emscripten_get_now() + milliseconds;
    std::size_t made = 0;
    // The clock is read before each clip, not during one, so a long clip can overrun the budget
    // and a budget of 0 makes none.
    while (made < toMake_.size() && emscripten_get_now() < until)
        make(*toMake_[made++]);
    toMake_.erase(toMake_.begin(), toMake_.begin() + static_cast<std::ptrdiff_t>(made));
    return !toMake_.empty();
}

void WebAudio::afterFrame() {
    if (!source_)
        return;
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        fill(b);
        alSourceQueueBuffers(source_, 1, &b);
    }
    // A frame late enough to drain every buffer stops the source: it starts again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(source_);
}

sound::SoundClipRef WebAudio::clipFor(const AudioClip& clip) {
    if (!source_)
        return nullptr;
    const std::string key = clipKey(clip);
    auto it = clips_.find(key);
    if (it != clips_.end())
        return it->second;
    auto made = std::make_shared<sound::SoundClip>();
    made->name = clip.name;
    made->seconds = clip.seconds;
    // Map and queue share the one clip, so later calls with the same key find it here and do not
    // queue it again.
    clips_[key] = made;
    toMake_.push_back(made);
    return made;
}

void WebAudio::play(const AudioSource& source, const AudioClip& clip, bool loop) {
    if (sound::SoundClipRef made = clipFor(clip))
        mixer_.play(channels_.take(source), std::move(made), loop);
}

void WebAudio::playOneShot(const AudioSource&, const AudioClip& clip) {
    // Channel -1 is not the source's own, so pausing the source leaves its one-shots running.
    if (sound::SoundClipRef made = clipFor(clip))
        mixer_.play(-1, std::move(made), false);
}

void WebAudio::pause(const AudioSource& source) {
    channels_.pause(source);
}

void WebAudio::forget(const AudioSource& source) {
    channels_.forget(source);
}

} // namespace bullride::web
