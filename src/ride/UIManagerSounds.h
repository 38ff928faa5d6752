#pragma once

#include "engine/AudioSource.h"
#include "widgets/UIManagerGroup.h"

#include <vector>

namespace bullride {

// UIManager's one-shot sounds, played on the object tagged "Over", and the background music of
// the object tagged "BackGroundMusic".
class UIManagerSounds : public UIManagerGroup<UIManagerSounds> {
public:
    // The sound setting: one value per process, on at every start of the application; never
    // saved.
    static inline bool soundOn = true;

    // Settings.
    std::vector<AudioClipRef> completed;
    AudioClipRef over;
    AudioClipRef over1;
    std::vector<AudioClipRef> zombiesKilled;

    void Play_Completed();
    void Play_ZombieKilled();
    void Play_Over();
    void Play_Over1();
    void Play_BackGround();
    void Pause_BackGround();

protected:
    void exposeOperations();

private:
    void playOnOver(const AudioClipRef& clip);
};

} // namespace bullride
