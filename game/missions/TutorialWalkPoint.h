#pragma once
// A marked point of the tutorial: the robot's first arrival tells the tutorial which lesson it
// has finished (the walk to the first point, or the flight to the second).
#include "game/Prelude.h"

namespace game {

class TutorialHandler;

class TutorialWalkPoint : public Component {
 public:
  bool once = false;
  TutorialHandler* tutorialHandler = nullptr;
  bool isLevelComplete = false;  // true for the second point

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
