#include "desktop/MixerAudio.h"

#include "desktop/SoundSynth.h"
#include "platform/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>

namespace bullride::desktop {

MixerAudio::MixerAudio(Log& log, const char* driver) : log_(log) {
    if (driver)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver)
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        log_.warning(std::string("no audio device (") + SDL_GetError() +
                     "); the game stays silent");
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log_.warning(std::string("no audio device (") + Mix_GetError() +
                     "); the game stays silent");
        return;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0)
        rate_ = frequency;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kOwnChannels);
}

MixerAudio::~MixerAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const AudioClip& clip) {
    char length[32];
    std::snprintf(length, sizeof length, "@%.3f", static_cast<double>(clip.seconds));
    const std::string key = clip.name + length;
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return it->second;
    const std::vector<std::uint8_t> wave =
        waveFile(synthesize(clip.name, clip.seconds, rate_), rate_);
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        log_.warning("cannot make the sound " + clip.name + ": " + Mix_GetError());
    // A failed clip is remembered too, so it is not rebuilt on every play.
    chunks_[key] = chunk;
    return chunk;
}

int MixerAudio::ownChannel(const AudioSource& source) {
    auto it = ownChannels_.find(&source);
    if (it != ownChannels_.end())
        return it->second;
    for (int ch = 0; ch < kOwnChannels; ++ch) {
        bool taken = false;
        for (const auto& [s, c] : ownChannels_)
            taken = taken || c == ch;
        if (!taken) {
            ownChannels_[&source] = ch;
            return ch;
        }
    }
    if (!warnedChannels_) {
        warnedChannels_ = true;
        log_.warning("more sources with clips of their own than channels for them; the extra ones "
                     "share the one-shot channels");
    }
    return -1;
}

int MixerAudio::channelOf(const AudioSource& source) const {
    auto it = ownChannels_.find(&source);
    return it == ownChannels_.end() ? -1 : it->second;
}

void MixerAudio::play(const AudioSource& source, const AudioClip& clip, bool loop) {
    if (!open_)
        return;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk)
        return;
    const int ch = ownChannel(source);
    if (ch >= 0)
        Mix_HaltChannel(ch);
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

void MixerAudio::playOneShot(const AudioSource& /*source*/, const AudioClip& clip) {
    if (!open_)
        return;
    if (Mix_Chunk* chunk = chunkFor(clip))
        Mix_PlayChannel(-1, chunk, 0); // no free channel: this one is dropped
}

void MixerAudio::pause(const AudioSource& source) {
    if (!open_)
        return;
    const int ch = channelOf(source);
    if (ch >= 0)
        Mix_Pause(ch);
}

void MixerAudio::forget(const AudioSource& source) {
    auto it = ownChannels_.find(&source);
    if (it == ownChannels_.end())
        return;
    if (open_)
        Mix_HaltChannel(it->second);
    ownChannels_.erase(it);
}

} // namespace bullride::desktop
