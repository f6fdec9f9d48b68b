/*
 * Finds the mesh by child order, so a spot with fewer than two children, or without a renderer on
 * the second, stays unchanged.
 */
#include "game/missions/SpotMesh.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void HideSpotMesh(GameObject& spot) {
  Transform& t = spot.transform();
  if (t.childCount() < 2) return;
  if (auto* mesh = t.GetChild(1)->gameObject().GetComponent<MeshRenderer>())
    mesh->SetEnabled(false);
}

bool IsPlayer(const GameObject& entering) {
  return entering.CompareTag("Player");
}

}  // namespace game
