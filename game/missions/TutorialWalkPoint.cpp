/*
 * isLevelComplete picks the call to the tutorial, and `once` keeps a second entry from restarting
 * a lesson that has already moved on.
 */
#include "game/missions/TutorialWalkPoint.h"

#include "engine/physics/Collider.h"
#include "game/missions/SpotMesh.h"
#include "game/missions/TutorialHandler.h"

namespace game {

void TutorialWalkPoint::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other.gameObject()) || once) return;
  once = true;
  if (isLevelComplete)
    tutorialHandler->FinalPointReached();
  else
    tutorialHandler->JoyStickTutorialEnd();
}

}  // namespace game
