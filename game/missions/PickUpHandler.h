#pragma once
// The pick-up spot of a rescue: reports the robot's arrival.
#include "game/Prelude.h"

namespace game {

class PickUpHandler : public Component {
 public:
  using PickUpPerson = Delegate<>;
  static inline Event<PickUpPerson> OnPickingPosition;
};

}  // namespace game
