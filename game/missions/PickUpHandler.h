#pragma once
// The pick-up spot, where the injured person lies. The robot's first arrival opens the final
// spot, hides this spot's map marker and look, and announces the pick-up.
#include "game/Prelude.h"

namespace game {

class PickUpHandler : public Component {
 public:
  using PickUpPerson = Delegate<>;
  static inline Event<PickUpPerson> OnPickingPosition;

  GameObject* finalSpot = nullptr;
  GameObject* mapPoint = nullptr;
  bool once = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
