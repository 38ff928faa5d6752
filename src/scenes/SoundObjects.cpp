/*
 * Creates two sound objects for a scene: one loops the music chosen by the arena's look, the other
 * gets an audio source with no clip set here.
 */
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "scenes/ArenaLook.h"
#include "scenes/GameSounds.h"
#include "scenes/RideSceneParts.h"

namespace bullride {

void buildSoundObjects(Engine& e, const ArenaLook& look) {
    GameObject& music = e.create("BackGroundMusic", "BackGroundMusic");
    auto* src = music.add<AudioSource>();
    src->clip = gameSound(look.music);
    src->loop = true;
    GameObject& over = e.create("OverSounds", "Over");
    over.add<AudioSource>();
}

} // namespace bullride
