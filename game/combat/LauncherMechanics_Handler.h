#pragma once
// The rocket button's logic: orders rockets and tells the HUD when the button may be used.
#include "game/Prelude.h"

namespace game {

class LauncherMechanics_Handler : public Component {
 public:
  using SetRocketFireButton = Delegate<bool>;
  static inline Event<SetRocketFireButton> SetRocketButton;

  int rocketsOrdered = 0;

  void rocketLauncher_Clicked() { ++rocketsOrdered; }
};

}  // namespace game
