/*
 * Plays the game's sounds through an SDL device, with a worker thread that opens the device and
 * then synthesises clips one at a time. The game's thread looks a clip up by name and length,
 * queues it if it is new, and hands it to the mixer at once, ready or not. SDL's callback pulls
 * mixed samples from that same mixer. The queue, the device state and the stop flag are shared
 * under one mutex, and a condition variable announces their changes.
 */
#include "desktop/MixerAudio.h"

#include "base/Log.h"
#include "sound/SoundSynth.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace bullride::desktop {

using sound::SoundClip;
using sound::SoundClipRef;
using sound::SoundMixer;
using sound::synthesize;

namespace {
// SDL calls this from its audio thread. A stereo 16-bit frame takes 4 bytes, so a 4096-byte buffer
// asks the mixer for 1024 frames.
void mixInto(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

std::string clipKey(const AudioClip& clip) {
    char length[32];
    std::snprintf(length, sizeof length, "@%.3f", static_cast<double>(clip.seconds));
    return clip.name + length;
}
} // namespace

MixerAudio::MixerAudio(Log& log, const char* driver) : log_(log) {
    // SDL starts its clock on first use; do that here, not on two threads at once.
    SDL_GetTicks();
    // The name is copied because the thread may outlive the caller's pointer; the flag keeps a
    // null driver distinct from an empty one.
    thread_ =
        std::thread(&MixerAudio::run, this, std::string(driver ? driver : ""), driver != nullptr);
}

MixerAudio::~MixerAudio() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    // Joining comes first because the thread writes device_ and audioStarted_. Closing the device
    // then stops the callback before mixer_ is destroyed.
    thread_.join();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (audioStarted_)
        SDL_AudioQuit();
    reportDevice();
}

void MixerAudio::run(const std::string& driver, bool driverGiven) {
    // SDL keeps its error texts per thread; a thread SDL did not start must hand them back.
    struct SdlThreadData {
        ~SdlThreadData() { SDL_TLSCleanup(); }
    } sdlThreadData;
    // Making sounds never takes the processor from the frames.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    const bool open = openDevice(driverGiven ? driver.c_str() : nullptr);
    if (!open) {
        // Nothing to pay for at exit: the subsystem goes now, while the window opens.
        if (audioStarted_)
            SDL_AudioQuit();
        // Keeps the destructor from shutting the subsystem down a second time.
        audioStarted_ = false;
        std::lock_guard lock(mutex_);
        toMake_.clear();
        changed_.notify_all();
        return;
    }
    makeClips();
}

bool MixerAudio::openDevice(const char* driver) {
    // Without a driver named, SDL takes SDL_AUDIODRIVER or tries its own in turn.
    std::string failure;
    if (SDL_AudioInit(driver) != 0) {
        failure = SDL_GetError();
    } else {
        audioStarted_ = true;
        SDL_AudioSpec want{};
        SDL_AudioSpec got{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = mixInto;
        want.userdata = &mixer_;
        // Only the frequency may differ from the request; SDL converts format and channels itself,
        // so the 4-byte frame in mixInto() holds. Clips are made at the rate actually obtained.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0)
            failure = SDL_GetError();
        else
            rate_ = got.freq;
    }
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
    // The state is published after rate_ and device_ are set, and waiters are woken on failure as
    // well as success.
    std::lock_guard lock(mutex_);
    state_ = device_ != 0 ? Device::Open : Device::Failed;
    failure_ = failure;
    changed_.notify_all();
    return device_ != 0;
}

void MixerAudio::makeClips() {
    for (;;) {
        SoundClipRef clip;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || !toMake_.empty(); });
            // Checked before the queue, so clips still waiting at exit are abandoned.
            if (stop_)
                return;
            clip = std::move(toMake_.front());
            toMake_.pop_front();
            // Counts a clip that has left the queue but is unfinished; otherwise waitForClips()
            // could return while the last one is still being made.
            ++making_;
        }
        // Runs without the lock, so the game's thread can queue more clips meanwhile.
        clip->samples = synthesize(clip->name, clip->seconds, rate_);
        clip->madeOn = std::this_thread::get_id();
        // Pairs with the acquire load in made(): whoever sees ready as true also sees the finished
        // samples.
        clip->ready.store(true, std::memory_order_release);
        std::lock_guard lock(mutex_);
        --making_;
        changed_.notify_all();
    }
}

void MixerAudio::reportDevice() {
    if (reported_)
        return;
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        // Too early to tell; reported_ stays false so a later call can still log the outcome.
        if (state_ == Device::Opening)
            return;
        reported_ = true;
        if (state_ == Device::Open)
            return;
        failure = failure_;
    }
    log_.warning("no audio device (" + failure + "); the game stays silent");
}

bool MixerAudio::waitForDevice() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ != Device::Opening; });
    }
    reportDevice();
    std::lock_guard lock(mutex_);
    return state_ == Device::Open;
}

void MixerAudio::waitForClips() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
        return state_ == Device::Failed ||
               (state_ == Device::Open && toMake_.empty() && making_ == 0);
    });
}

// Returns a clip that may not be made yet. Each key is queued once, even while the device is still
// opening; later requests get the cached clip.
SoundClipRef MixerAudio::clipFor(const AudioClip& clip) {
    reportDevice();
    {
        std::lock_guard lock(mutex_);
        if (state_ == Device::Failed)
            return nullptr;
    }
    const std::string key = clipKey(clip);
    auto it = clips_.find(key);
    if (it != clips_.end())
        return it->second;
    auto made = std::make_shared<SoundClip>();
    made->name = clip.name;
    made->seconds = clip.seconds;
    clips_[key] = made;
    {
        std::lock_guard lock(mutex_);
        toMake_.push_back(made);
    }
    changed_.notify_all();
    return made;
}

void MixerAudio::prepare(const std::vector<AudioClipRef>& clips) {
    for (const AudioClipRef& c : clips)
        if (c)
            clipFor(*c);
}

const SoundClip* MixerAudio::made(const AudioClip& clip) const {
    auto it = clips_.find(clipKey(clip));
    if (it == clips_.end() || !it->second->ready.load(std::memory_order_acquire))
        return nullptr;
    return it->second.get();
}

int MixerAudio::ownChannel(const AudioSource& source) {
    const int ch = channels_.take(source);
    if (ch < 0 && !warnedChannels_) {
        warnedChannels_ = true;
        // A negative channel is passed on to the mixer just as a one-shot's is, so the sound is
        // still offered to it. The warning appears once.
        log_.warning("more sources with clips of their own than channels for them; the extra ones "
                     "share the one-shot channels");
    }
    return ch;
}

int MixerAudio::channelOf(const AudioSource& source) const {
    return channels_.of(source);
}

void MixerAudio::play(const AudioSource& source, const AudioClip& clip, bool loop) {
    SoundClipRef made = clipFor(clip);
    if (!made)
        return;
    mixer_.play(ownChannel(source), std::move(made), loop);
}

void MixerAudio::playOneShot(const AudioSource& /*source*/, const AudioClip& clip) {
    // No free channel: this one is dropped.
    if (SoundClipRef made = clipFor(clip))
        mixer_.play(-1, std::move(made), false);
}

void MixerAudio::pause(const AudioSource& source) {
    reportDevice();
    channels_.pause(source);
}

void MixerAudio::forget(const AudioSource& source) {
    channels_.forget(source);
}

} // namespace bullride::desktop
