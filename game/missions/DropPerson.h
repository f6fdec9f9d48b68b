#pragma once
// The drop spot of the criminal-trio levels: the robot's first arrival hides the spot's marker
// and look and asks for the hand-over of the carried civilian.
#include "game/Prelude.h"

namespace game {

class DropPerson : public Component {
 public:
  using DropThePerson = Delegate<>;
  static inline Event<DropThePerson> OnDropingPosition;

  GameObject* mapPoint = nullptr;
  bool once = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
