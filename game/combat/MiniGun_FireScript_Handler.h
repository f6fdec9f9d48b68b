#pragma once
// The robot's mini-gun: reports each locked target it hits and holds the fire button's state.
#include "game/Prelude.h"

namespace game {

class MiniGun_FireScript_Handler : public Component {
 public:
  using BulletsFired = Delegate<GameObject*>;  // the enemy hit this frame
  using ChangeYAxis = Delegate<int, int>;      // minY, maxY
  static inline Event<BulletsFired> GunBulletsFired;
  static inline Event<ChangeYAxis> SetYAxis;

  bool gunStartFiring = false;

  void fireButton_State(bool temp) { gunStartFiring = temp; }
};

}  // namespace game
