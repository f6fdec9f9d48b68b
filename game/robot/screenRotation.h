#pragma once
// Turns its own object about the vertical axis against the horizontal drag
// ("Horizontal_Touch"), at horizontalAimingSpeed degrees per second at full deflection.
#include "game/Prelude.h"

namespace game {

class screenRotation : public Component {
 public:
  float horizontalAimingSpeed = 90;
  float angleH = 0;  // accumulated, unbounded
  Transform* cam = nullptr;
  float horizontalMovementValue = 0;

  void Start() override { cam = &transform(); }
  void LateUpdate() override;
};

}  // namespace game
