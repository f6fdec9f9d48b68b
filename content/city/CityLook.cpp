/*
 * Creates one child object with a static renderer for each part of the city's geometry.
 */
#include "content/city/CityLook.h"

#include "content/city/CityGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {
using namespace engine;

void CityLook::OnEnable() {
  // Enabling again must not add the parts twice. `plan` is read only the first time, so set it
  // before then.
  if (placed_) return;
  placed_ = true;
  for (const CityDrawPart& part : CityGeometry(plan ? *plan : CityPlan::Default())) {
    GameObject* o = GameObject::Create(part.name, &transform());
    auto* r = o->AddComponent<MeshRenderer>(part.mesh, part.material);
    r->isStatic = true;
    r->castShadows = part.castShadows;
  }
}

}  // namespace content
