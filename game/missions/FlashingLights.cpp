/*
 * Touches the objects only when the lit half changes, not each frame.
 */
#include "game/missions/FlashingLights.h"

#include <cmath>

namespace game {

void FlashingLights::Update() {
  // Without a positive period, `second` simply stays shown.
  clock_ = period > 0 ? std::fmod(clock_ + Time::deltaTime(), period) : 0;
  const bool lit = clock_ < period * 0.5f;
  if (started_ && lit == firstLit_) return;
  started_ = true;
  firstLit_ = lit;
  for (GameObject* o : first)
    if (o) o->SetActive(lit);
  for (GameObject* o : second)
    if (o) o->SetActive(!lit);
}

}  // namespace game
