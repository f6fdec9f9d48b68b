#pragma once
// The petrol-pump blast opening: asks for the objective dialog when its scene is over.
#include "game/Prelude.h"

namespace game {

class petrolPumpBlastHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
};

}  // namespace game
