#pragma once
// A robot-battle mission: endless waves of enemy robots, each announced with its size.
#include "game/Prelude.h"

namespace game {

class RobotBattleHandler : public Component {
 public:
  using EnemiesCount = Delegate<int>;
  using ShowObjective = Delegate<>;
  static inline Event<EnemiesCount> SetEnemiesToKill;
  static inline Event<ShowObjective> ShowLevelObjective;

  int wavesStarted = 0;
  void ManageEnemies() { ++wavesStarted; }
};

}  // namespace game
