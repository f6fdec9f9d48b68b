/*
 * The first player collider to enter hides the spot and raises the event; `once` ignores later
 * entries.
 */
#include "game/missions/DropPerson.h"

#include "engine/physics/Collider.h"
#include "game/missions/SpotMesh.h"

namespace game {

void DropPerson::OnTriggerEnter(Collider& other) {
  if (!IsPlayer(other.gameObject()) || once) return;
  once = true;
  HideSpotMesh(gameObject());
  mapPoint->SetActive(false);
  OnDropingPosition.Raise();
}

}  // namespace game
