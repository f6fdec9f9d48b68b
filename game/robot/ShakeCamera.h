#pragma once
// The camera shake on the camera object: the caller sets shakeIntensity, then DoShake.
#include "game/Prelude.h"

namespace game {

class ShakeCamera : public Component {
 public:
  float shakeIntensity = 0.5f;
  bool isShakeRunning = false;
  int shakes = 0;  // shakes asked for

  void DoShake() { ++shakes; }
};

}  // namespace game
