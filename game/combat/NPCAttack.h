#pragma once
// An enemy's attack: reports every shot that hits the robot with its damage.
#include "game/Prelude.h"

namespace game {

class NPCAttack : public Component {
 public:
  using ConsumeHealth = Delegate<float>;
  static inline Event<ConsumeHealth> ConsumePlayerHealth;
};

}  // namespace game
