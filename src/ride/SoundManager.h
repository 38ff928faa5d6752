/*
 * Declares a component that keeps a list of interchangeable clips for each sound and plays them
 * through one shared audio source. Callers reach it through Instance(), which may be null in a
 * scene without it, so they test the pointer first.
 */
#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/SingleInstance.h"

#include <vector>

namespace bullride {

// The level scene's one-shot sounds: the bull, the rider's grunts and falls, the completion.
class SoundManager : public Component, public SingleInstance<SoundManager> {
    BULLRIDE_COMPONENT(SoundManager)
public:
    SoundManager();

    // An empty list is allowed and makes its sound silent.
    std::vector<AudioClipRef> manFall;
    std::vector<AudioClipRef> girlFall;
    std::vector<AudioClipRef> levelComplete;
    std::vector<AudioClipRef> girlOh;
    std::vector<AudioClipRef> boyOh;
    std::vector<AudioClipRef> bullSound;
    // May stay null, in which case nothing is heard.
    AudioSource* audioSource = nullptr;

    void awake() override;

    void Play_ManFall();
    void Play_GirlFall();
    void Play_Completed();
    void Play_GirlOh();
    void Play_BoyOh();
    void Play_BullSound();
    void StopBg();

private:
    void playOneOf(const std::vector<AudioClipRef>& clips);
};

} // namespace bullride
