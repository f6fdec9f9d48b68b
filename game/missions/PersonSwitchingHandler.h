#pragma once
// Swaps the person lying on the ground for the one held in the robot's hand at the moment of the
// grab, and hides the held person again at a hand-over. The number in a field's name is a slot,
// not a level: Slots() says which slot serves which level. Levels the table leaves out carry
// their people in `otherLevels`, so every rescue shows the person in the robot's hands.
#include <array>
#include <vector>

#include "game/Prelude.h"

namespace game {

class PersonSwitchingHandler : public Component {
 public:
  GameObject* level1LyingPerson = nullptr;
  GameObject* level1PersonInHand = nullptr;
  GameObject* level2LyingPerson = nullptr;
  GameObject* level2PersonInHand = nullptr;
  GameObject* level3LyingPerson = nullptr;
  GameObject* level3PersonInHand = nullptr;
  GameObject* level4LyingPerson = nullptr;
  GameObject* level4PersonInHand = nullptr;
  GameObject* level5LyingPerson = nullptr;
  GameObject* level5PersonInHand = nullptr;
  GameObject* level6LyingPerson = nullptr;
  GameObject* level6PersonInHand = nullptr;
  GameObject* level8LyingPerson = nullptr;
  GameObject* level8PersonInHand = nullptr;
  GameObject* level9LyingPerson = nullptr;
  GameObject* level9PersonInHand = nullptr;
  GameObject* level13LyingPerson = nullptr;
  GameObject* level13PersonInHand = nullptr;
  GameObject* level14LyingPerson1 = nullptr;
  GameObject* level14LyingPerson2 = nullptr;
  GameObject* level14PersonInHand = nullptr;
  GameObject* level15LyingPerson1 = nullptr;
  GameObject* level15LyingPerson2 = nullptr;
  GameObject* level15PersonInHand = nullptr;
  GameObject* level16LyingPerson1 = nullptr;
  GameObject* level16LyingPerson2 = nullptr;
  GameObject* level16PersonInHand = nullptr;
  int currentLevel = 0;

  // One row of the switch table: in `level`, `lying` is hidden and `inHand` shown.
  struct Slot {
    int level;
    GameObject* PersonSwitchingHandler::*lying;
    GameObject* PersonSwitchingHandler::*inHand;
  };
  static const std::array<Slot, 6>& Slots();

  // A level outside the table: at each grab the first of `lying` still shown is hidden and
  // `inHand` shown (a trio level lists both of its people and one held person).
  struct OtherLevel {
    int level;
    std::vector<GameObject*> lying;
    GameObject* inHand;
  };
  std::vector<OtherLevel> otherLevels;

  // The grab of the pick-up animation, in the current level of the run state; a level neither
  // in the table nor in `otherLevels` changes nothing.
  void SwitchPersons();
  // Hides level14PersonInHand, whatever the level (the trio levels share it).
  void HidePersonInHand();
};

}  // namespace game
