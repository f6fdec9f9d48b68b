#pragma once
// Swaps the person lying on the ground for the one held in the robot's hand.
#include "game/Prelude.h"

namespace game {

class PersonSwitchingHandler : public Component {
 public:
  int switches = 0;
  bool personInHandShown = false;
  void SwitchPersons() {
    ++switches;
    personInHandShown = true;
  }
  void HidePersonInHand() { personInHandShown = false; }
};

}  // namespace game
