/*
 * Turns a phase running from 0 to 1 per swell into a sine-shaped scale each frame.
 */
#include "game/menus/ButtonPulse.h"

#include <cmath>

namespace game {

void ButtonPulse::Play() {
  playing_ = true;
  phase_ = 0;
}

void ButtonPulse::Stop() {
  playing_ = false;
}

void ButtonPulse::Update() {
  if (!playing_) return;
  phase_ += Time::unscaledDeltaTime() / period;
  // Keeps only the fraction, so 1.05 carries on at 0.05 and the swell does not jump.
  phase_ -= std::floor(phase_);
  const float s =
      restScale * (1 + amplitude * static_cast<float>(std::sin(phase_ * 2 * 3.14159265358979)));
  transform().SetLocalScale({s, s, 1});
}

}  // namespace game
