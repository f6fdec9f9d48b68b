/*
 * `once` is set before anything is switched or raised, so a later entry by the player cannot
 * announce the pick-up again.
 */
#include "game/missions/PickUpHandler.h"

#include "engine/physics/Collider.h"
#include "game/missions/SpotMesh.h"

namespace game {

void PickUpHandler::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other.gameObject()) || once) return;
  once = true;
  finalSpot->SetActive(true);
  HideSpotMesh(gameObject());
  mapPoint->SetActive(false);
  OnPickingPosition.Raise();
}

}  // namespace game
