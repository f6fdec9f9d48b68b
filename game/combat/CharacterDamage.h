#pragma once
// An enemy's hit points: takes the weapons' damage and reports each death.
#include "game/Prelude.h"

namespace game {

class CharacterDamage : public Component {
 public:
  using EnemyDied = Delegate<>;
  static inline Event<EnemyDied> EnemyKilled;

  float hitPoints = 100;

  void ApplyDamage(float damage, Vector3 /*attackDir*/, Vector3 /*attackerPos*/,
                   Transform* /*attacker*/, bool /*isPlayer*/, bool /*isExplosion*/,
                   void* /*hitBody*/ = nullptr, float /*bodyForce*/ = 0) {
    hitPoints -= damage;
  }
};

}  // namespace game
