#pragma once
// The record of one level, carried by one child of the level handler's object per level, in
// level-number order. Every field is scene content.
#include <string>

#include "game/Prelude.h"

namespace game {

class LevelModel : public Component {
 public:
  bool isShootingLevel = false;  // won by killing criminalCount enemies
  bool isRescueLevel = false;    // won by taking a person to the safe spot
  std::string objectiveText;
  Transform* startPosition = nullptr;    // where the robot is placed when play begins
  Transform* pickingPosition = nullptr;  // where the robot is placed at the pick-up spot
  int criminalCount = 0;
  bool isDualLevel = false;  // a fight stage followed by a rescue stage
  // The robot is put back at pickingPosition once its pick-up animation ends; off where the
  // animation itself leaves the robot in place.
  bool snapAfterPickUp = true;
};

}  // namespace game
