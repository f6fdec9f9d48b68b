#pragma once
// The hand-over spot of a trio level: reports that the first person was dropped.
#include "game/Prelude.h"

namespace game {

class DropPerson : public Component {
 public:
  using DropThePerson = Delegate<>;
  static inline Event<DropThePerson> OnDropingPosition;
};

}  // namespace game
