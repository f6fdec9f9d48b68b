/*
 * Looks up the running level at each grab, first in the fixed table and then in otherLevels. The
 * first match ends the search, so a level listed in both uses the table alone.
 */
#include "game/missions/PersonSwitchingHandler.h"

#include "game/state/GameConstants.h"

namespace game {

const std::array<PersonSwitchingHandler::Slot, 6>& PersonSwitchingHandler::Slots() {
  using P = PersonSwitchingHandler;
  // Field numbers and levels differ: level 5 swaps the level4 pair and level 9 the level1 pair.
  static const std::array<Slot, 6> slots{{
      {2, &P::level2LyingPerson, &P::level2PersonInHand},
      {3, &P::level3LyingPerson, &P::level3PersonInHand},
      {5, &P::level4LyingPerson, &P::level4PersonInHand},
      {6, &P::level5LyingPerson, &P::level5PersonInHand},
      {7, &P::level6LyingPerson, &P::level6PersonInHand},
      {9, &P::level1LyingPerson, &P::level1PersonInHand},
  }};
  return slots;
}

void PersonSwitchingHandler::SwitchPersons() {
  currentLevel = GameConstants::currentLevel;
  for (const Slot& slot : Slots()) {
    if (slot.level != currentLevel) continue;
    (this->*slot.lying)->SetActive(false);
    (this->*slot.inHand)->SetActive(true);
    return;
  }
  for (const OtherLevel& other : otherLevels) {
    if (other.level != currentLevel) continue;
    for (GameObject* person : other.lying) {
      // Skipping people already hidden makes repeated grabs work through the list: with two
      // listed, the first grab hides entry 0 and the second hides entry 1.
      if (!person->activeSelf()) continue;
      person->SetActive(false);
      break;
    }
    other.inHand->SetActive(true);
    return;
  }
}

void PersonSwitchingHandler::HidePersonInHand() {
  level14PersonInHand->SetActive(false);
}

}  // namespace game
