#pragma once
// The missions' way to the sound singleton: scenes without a sound manager (tools, tests) simply
// stay silent instead of touching a missing one.
#include "game/menus/SoundManager.h"

namespace game {

template <typename F>
void WithSound(F&& play) {
  if (SoundManager* s = SoundManager::instance) play(*s);
}

}  // namespace game
