#include "menus/UIManager.h"

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace bullride {

AudioSource* UIManager::taggedSource(std::string_view tag) const {
    GameObject* o = engine().findWithTag(tag);
    return o ? o->get<AudioSource>() : nullptr;
}

void UIManager::playOnOver(const AudioClipRef& clip) {
    if (AudioSource* source = taggedSource("Over"))
        source->playOneShot(clip);
}

void UIManager::Play_Completed() {
    if (!soundOn || completed.empty())
        return;
    playOnOver(completed[engine().random().rangeExclusive(0, static_cast<int>(completed.size()))]);
}

void UIManager::Play_ZombieKilled() {
    if (!soundOn || zombiesKilled.empty())
        return;
    playOnOver(
        zombiesKilled[engine().random().rangeExclusive(0, static_cast<int>(zombiesKilled.size()))]);
}

void UIManager::Play_Over() {
    if (soundOn)
        playOnOver(over);
}

void UIManager::Play_Over1() {
    if (soundOn)
        playOnOver(over1);
}

void UIManager::Play_BackGround() {
    if (!soundOn)
        return;
    if (AudioSource* music = taggedSource("BackGroundMusic"))
        music->play();
}

void UIManager::Pause_BackGround() {
    // Pausing obeys no setting: music must stop whenever the game asks.
    engine().log().info("Paused");
    if (AudioSource* music = taggedSource("BackGroundMusic"))
        music->pause();
}

} // namespace bullride
