/*
 * Plays one-shot sounds through the audio source tagged "Over", and starts or pauses the music on
 * the one tagged "BackGroundMusic". Each call looks its source up afresh, and a lookup that finds
 * none leaves the call without a sound. The playing methods test the shared soundOn flag
 * themselves; pausing ignores it.
 */
#include "ride/UIManagerSounds.h"

#include "base/Log.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "widgets/SceneRefs.h"

namespace bullride {

void UIManagerSounds::exposeOperations() {
    expose("Play_Completed", &UIManagerSounds::Play_Completed);
    expose("Play_ZombieKilled", &UIManagerSounds::Play_ZombieKilled);
    expose("Play_Over", &UIManagerSounds::Play_Over);
    expose("Play_Over1", &UIManagerSounds::Play_Over1);
    expose("Play_BackGround", &UIManagerSounds::Play_BackGround);
    expose("Pause_BackGround", &UIManagerSounds::Pause_BackGround);
}

// Does not look at soundOn, so a caller has to test it first.
void UIManagerSounds::playOnOver(const AudioClipRef& clip) {
    if (AudioSource* source = taggedSource(engine(), "Over"))
        source->playOneShot(clip);
}

void UIManagerSounds::Play_Completed() {
    if (!soundOn || completed.empty())
        return;
    // The upper bound is exclusive: three clips give index 0, 1 or 2. The empty test above keeps
    // the range from being 0 to 0.
    playOnOver(completed[engine().random().rangeExclusive(0, static_cast<int>(completed.size()))]);
}

void UIManagerSounds::Play_ZombieKilled() {
    if (!soundOn || zombiesKilled.empty())
        return;
    playOnOver(
        zombiesKilled[engine().random().rangeExclusive(0, static_cast<int>(zombiesKilled.size()))]);
}

void UIManagerSounds::Play_Over() {
    if (soundOn)
        playOnOver(over);
}

void UIManagerSounds::Play_Over1() {
    if (soundOn)
        playOnOver(over1);
}

void UIManagerSounds::Play_BackGround() {
    if (!soundOn)
        return;
    if (AudioSource* music = taggedSource(engine(), "BackGroundMusic"))
        music->play();
}

void UIManagerSounds::Pause_BackGround() {
    // Pausing obeys no setting: music must stop whenever the game asks.
    engine().log().info("Paused");
    if (AudioSource* music = taggedSource(engine(), "BackGroundMusic"))
        music->pause();
}

} // namespace bullride
