#pragma once
// A criminal-trio mission: opening, the hand-over of the first person and the rescue stage.
#include "game/Prelude.h"

namespace game {

class TriosLevelHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
  using ExitPickingPosition = Delegate<>;
  using PickingUpPosition = Delegate<Transform*>;
  static inline Event<ExitPickingPosition> OnExitPickingPosition;
  static inline Event<PickingUpPosition> SetPickUpPosition;

  int pickingStagesShown = 0;
  int criminalsShown = 0;
  void ShowPickingPosition() { ++pickingStagesShown; }
  void ShowCriminals() { ++criminalsShown; }
};

}  // namespace game
