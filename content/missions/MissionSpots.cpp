#include "content/missions/MissionSpots.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace content::missions {
using namespace engine;

void AddTrigger(GameObject* o, const Vector3& size) {
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y / 2, 0});
  box->SetIsTrigger(true);
}

void AddKinematicBox(GameObject* o, const Vector3& size) {
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter({0, size.y / 2, 0});
  o->AddComponent<Rigidbody>()->SetIsKinematic(true);
}

}  // namespace content::missions
