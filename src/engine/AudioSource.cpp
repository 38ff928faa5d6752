/*
 * Passes playback on to the engine's sink, and does without one: the playing flag changes even
 * when there is no sink. One-shots leave that flag alone.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace bullride {

AudioSource::~AudioSource() {
    // engine() dereferences the owning object, which is null until the component is attached.
    if (awoken())
        if (AudioSink* sink = engine().audio())
            sink->forget(*this);
}

void AudioSource::play() {
    if (!clip)
        return;
    playing_ = true;
    if (AudioSink* sink = engine().audio())
        sink->play(*this, *clip, loop);
}

void AudioSource::pause() {
    playing_ = false;
    if (AudioSink* sink = engine().audio())
        sink->pause(*this);
}

void AudioSource::playOneShot(const AudioClipRef& c) {
    if (!c)
        return;
    if (AudioSink* sink = engine().audio())
        sink->playOneShot(*this, *c);
}

void AudioSource::start() {
    if (playOnStart)
        play();
}

} // namespace bullride
