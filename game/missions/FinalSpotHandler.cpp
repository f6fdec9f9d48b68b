/*
 * Reacts to the player's first entry, then finishes the level from a coroutine.
 */
#include "game/missions/FinalSpotHandler.h"

#include "engine/physics/Collider.h"
#include "game/missions/SpotMesh.h"
#include "game/robot/HeroCtrl.h"

namespace game {

void FinalSpotHandler::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other.gameObject()) || once) return;
  once = true;
  // Searched for upwards, because the collider that entered may sit on a child of the robot.
  if (auto* controller = other.gameObject().GetComponentInParent<HeroCtrl>())
    controller->SetEnabled(false);
  if (mapPoint) mapPoint->SetActive(false);
  StartCoroutine(CompleteLevel());
}

Routine FinalSpotHandler::CompleteLevel() {
  co_await WaitForSeconds(2.0f);
  LevelCompleteHandler.Raise();
  HideSpotMesh(gameObject());
}

}  // namespace game
