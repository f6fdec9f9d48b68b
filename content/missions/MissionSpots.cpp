/*
 * Gives mission objects their box colliders, lifted by half the box's height because an object's
 * origin is at its foot.
 */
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

void AddRollingBox(GameObject* o, const Vector3& size, const Vector3& velocity) {
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize(size);
  // The extra 5 cm keeps the underside off the ground: a 1.5 m box is centred at 0.8.
  box->SetCenter({0, size.y / 2 + 0.05f, 0});
  auto* body = o->AddComponent<Rigidbody>();
  body->SetMass(1200);
  // Without gravity, and with height and rotation frozen, the body slides level at the given
  // velocity until something pushes it.
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY |
                       RigidbodyConstraints::FreezeRotation);
  body->SetVelocity(velocity);
}

}  // namespace content::missions
