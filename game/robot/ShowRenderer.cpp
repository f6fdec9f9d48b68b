/*
 * Switches the renderer component, not the object, so the object's active state stays as it was.
 */
#include "game/robot/ShowRenderer.h"

#include "engine/render/MeshRenderer.h"

namespace game {

void ShowRenderer(GameObject* object, bool show) {
  if (!object) return;
  if (auto* r = object->GetComponentInChildren<MeshRenderer>(true)) r->SetEnabled(show);
}

}  // namespace game
