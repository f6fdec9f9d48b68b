/*
 * Turns a level record's sound number into a call of the matching cut-scene switch.
 */
#include "game/missions/HeistSound.h"

#include <iterator>

#include "game/missions/MissionSound.h"

namespace game {

void SwitchHeistSound(int sound, bool check) {
  WithSound([sound, check](SoundManager& s) {
    // The index is the sound number, so the null entries keep 0 and 5 silent and the later numbers
    // in place.
    void (SoundManager::*const switches[])(bool) = {
        nullptr, &SoundManager::SetCutScene1, &SoundManager::SetCutScene2,
        &SoundManager::SetCutScene3, &SoundManager::SetCutScene4, nullptr,
        &SoundManager::SetCutScene6, &SoundManager::SetCutScene7, &SoundManager::SetCutScene8,
        &SoundManager::SetCutScene9};
    if (sound < 0 || sound >= static_cast<int>(std::size(switches)) || !switches[sound]) return;
    (s.*switches[sound])(check);
  });
}

}  // namespace game
