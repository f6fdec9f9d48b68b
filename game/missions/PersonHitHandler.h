#pragma once
// The pedestrian-hit opening: asks for the objective dialog when its scene is over.
#include "game/Prelude.h"

namespace game {

class PersonHitHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
};

}  // namespace game
