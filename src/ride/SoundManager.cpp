/*
 * Plays one clip, picked at random from the list that belongs to the requested sound. The public
 * methods differ only in the list they hand to playOneOf(), which applies the mute setting and
 * copes with empty lists and a missing source. They are also exposed by name.
 */
#include "ride/SoundManager.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "ride/UIManagerSounds.h"

namespace bullride {

SoundManager::SoundManager() {
    // These strings are what callers by name use, so renaming a method must leave its string
    // alone.
    expose("Play_ManFall", &SoundManager::Play_ManFall);
    expose("Play_GirlFall", &SoundManager::Play_GirlFall);
    expose("Play_Completed", &SoundManager::Play_Completed);
    expose("Play_GirlOh", &SoundManager::Play_GirlOh);
    expose("Play_BoyOh", &SoundManager::Play_BoyOh);
    expose("Play_BullSound", &SoundManager::Play_BullSound);
    expose("StopBg", &SoundManager::StopBg);
}

void SoundManager::awake() {
    becomeInstance();
}

void SoundManager::Play_ManFall() {
    playOneOf(manFall);
}
void SoundManager::Play_GirlFall() {
    playOneOf(girlFall);
}
void SoundManager::Play_Completed() {
    playOneOf(levelComplete);
}
void SoundManager::Play_GirlOh() {
    playOneOf(girlOh);
}
void SoundManager::Play_BoyOh() {
    playOneOf(boyOh);
}
void SoundManager::Play_BullSound() {
    playOneOf(bullSound);
}
// Despite its name it stops nothing: scenes bound it as a second completion sound.
void SoundManager::StopBg() {
    playOneOf(levelComplete);
}

void SoundManager::playOneOf(const std::vector<AudioClipRef>& clips) {
    // The empty check must come before the draw, since an empty list has no valid index. A muted
    // call returns here too and uses up no random number.
    if (!UIManagerSounds::soundOn || clips.empty())
        return;
    const int i = engine().random().rangeExclusive(0, static_cast<int>(clips.size()));
    if (audioSource)
        audioSource->playOneShot(clips[static_cast<std::size_t>(i)]);
}

} // namespace bullride
