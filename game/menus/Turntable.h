#pragma once
// Turns its object slowly about the vertical axis, in unscaled time: a robot on show.
#include "game/Prelude.h"

namespace game {

class Turntable : public Component {
 public:
  float degreesPerSecond = 18;

  void Update() override {
    transform().Rotate({0, degreesPerSecond * Time::unscaledDeltaTime(), 0});
  }
};

}  // namespace game
