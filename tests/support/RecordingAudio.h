#pragma once

#include "engine/AudioSource.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bullride::testing {

// Remembers what the game asked the speakers to do: one line per request ("play SOURCE CLIP",
// "oneshot SOURCE CLIP", "pause SOURCE") and, in order, the clip name of every one-shot.
class RecordingAudio : public AudioSink {
public:
    void play(const AudioSource& source, const AudioClip& clip, bool) override {
        events.push_back("play " + source.object().name() + " " + clip.name);
    }
    void playOneShot(const AudioSource& source, const AudioClip& clip) override {
        events.push_back("oneshot " + source.object().name() + " " + clip.name);
        oneShots.push_back(clip.name);
    }
    void pause(const AudioSource& source) override {
        events.push_back("pause " + source.object().name());
    }

    bool saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    int count(const std::string& clipName) const {
        return static_cast<int>(std::count(oneShots.begin(), oneShots.end(), clipName));
    }

    std::vector<std::string> events;
    std::vector<std::string> oneShots;
};

} // namespace bullride::testing
