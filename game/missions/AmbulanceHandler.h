#pragma once
// The broken-down ambulance opening: asks for the objective dialog when its scene is over.
#include "game/Prelude.h"

namespace game {

class AmbulanceHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
};

}  // namespace game
