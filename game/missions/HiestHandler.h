#pragma once
// A heist mission: its opening asks for the objective dialog; once the robbers are down the hub
// opens its rescue stage.
#include "game/Prelude.h"

namespace game {

class HiestHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  int pickingStagesShown = 0;
  void ShowPickingPosition() { ++pickingStagesShown; }
};

}  // namespace game
