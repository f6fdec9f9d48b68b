#pragma once
// One homing rocket: reports the enemy it strikes, together with itself.
#include "game/Prelude.h"

namespace game {

class HomingMissile_Launcher : public Component {
 public:
  using RocketLauncherFired = Delegate<GameObject*, HomingMissile_Launcher*>;  // enemy, rocket
  static inline Event<RocketLauncherFired> RocketFired;

  void DestroyGameobject() { Destroy(&gameObject()); }
};

}  // namespace game
