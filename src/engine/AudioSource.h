#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>

namespace bullride {

// A named sound. The front end synthesises or loads it by name.
struct AudioClip {
    std::string name;
    float seconds = 0.5f;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;
inline AudioClipRef makeClip(std::string name, float seconds = 0.5f) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), seconds});
}

class AudioSource;

// Where played sounds go: the desktop mixer, the scenario runner's output, or nowhere.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void play(const AudioSource& source, const AudioClip& clip, bool loop) = 0;
    virtual void playOneShot(const AudioSource& source, const AudioClip& clip) = 0;
    virtual void pause(const AudioSource& source) = 0;
    virtual void forget(const AudioSource& /*source*/) {}
};

class AudioSource : public Component {
    BULLRIDE_COMPONENT(AudioSource)
public:
    ~AudioSource() override;
    AudioClipRef clip; // the source's own clip, for play and pause (music)
    bool loop = false;
    bool playOnStart = false;

    void play();
    void pause();
    // Plays a clip once; one-shots overlap each other and the source's own clip.
    void playOneShot(const AudioClipRef& c);
    bool isPlaying() const { return playing_; }

    void start() override;

private:
    bool playing_ = false;
};

} // namespace bullride
