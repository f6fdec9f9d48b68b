#pragma once
// A trigger volume that catches rockets: every rocket that enters is hidden, blasts and is
// removed 1 s later; a volume that belongs to an enemy also deals it the rocket's 200 damage.
#include "game/Prelude.h"

namespace game {

class RocketDamage_AreaHandler : public Component {
 public:
  static constexpr float kRocketDamage = 200;
  static constexpr float kRemoveDelay = 1;

  bool isEnemy = false;  // a CharacterDamage sits on this object or a parent

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
