#pragma once
// The follow camera's controller on the robot; the hub writes its pitch limits (degrees).
#include "game/Prelude.h"

namespace game {

class HeroCamera : public Component {
 public:
  int minAngleY = -50;
  int maxAngleY = 60;
};

}  // namespace game
