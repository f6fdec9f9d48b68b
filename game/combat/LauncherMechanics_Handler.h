#pragma once
// The rocket button's logic on the robot's launcher: an order greys the button out for 10 s,
// plays the launch sound and creates a rocket at the spawn point 1 s later.
#include <string>

#include "game/Prelude.h"

namespace game {

class LauncherMechanics_Handler : public Component {
 public:
  using SetRocketFireButton = Delegate<bool>;
  static inline Event<SetRocketFireButton> SetRocketButton;

  static constexpr float kButtonCooldown = 10;
  static constexpr float kLaunchDelay = 1;

  GameObject* rocketSpawn_Point = nullptr;
  std::string rocket = "Rocket";  // template of one rocket
  int rocketsOrdered = 0;

  void rocketLauncher_Clicked();

 private:
  Routine ButtonTimer();
  Routine Launch();
};

}  // namespace game
