#pragma once
// The rooftop-fire opening: asks for the objective dialog when its scene is over.
#include "game/Prelude.h"

namespace game {

class RoofTopFireHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
};

}  // namespace game
