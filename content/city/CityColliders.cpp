/*
 * Turns the city plan into static box colliders, gathered on four child objects by kind.
 * AddCityColliders walks the plan's lists and sends each solid through AddBox to AddBoxCollider,
 * which scene code can also call directly. Plan coordinates go in as local centres, so the boxes
 * match the plan only while the parent adds no offset, rotation or scale.
 */
#include "content/city/CityColliders.h"

#include "content/city/CityDecor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace content {
using namespace engine;

namespace {

GameObject* Group(GameObject& parent, const char* name) {
  GameObject* g = GameObject::Create(name, &parent.transform());
  // The colliders sit on the group object itself, so setting its layer once covers them all.
  g->SetLayer(kStaticEnvironmentLayer);
  return g;
}

void AddBox(GameObject& group, const Box& box) {
  // The plan stores half extents while the collider takes the full size.
  AddBoxCollider(group, box.centre, box.halfExtents * 2.0f);
}

}  // namespace

void AddBoxCollider(GameObject& object, const Vector3& centre, const Vector3& size, bool trigger) {
  auto* c = object.AddComponent<BoxCollider>();
  c->SetCenter(centre);
  c->SetSize(size);
  c->SetIsTrigger(trigger);
}

void AddKinematicBody(GameObject& object) {
  auto* body = object.AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void AddCityColliders(GameObject& parent, const CityPlan& plan) {
  // The ground reaches well past the map, so nothing falls off its edge.
  const float far = 4 * CityPlan::kHalfSize;
  // Centred at -1 with half height 1, the slab spans -2 to 0, so its top is street level.
  AddBox(*Group(parent, "Ground"), {{0, -1, 0}, {far, 1, far}});
  GameObject* buildings = Group(parent, "Buildings");
  for (const Building& b : plan.buildings) AddBox(*buildings, b.Volume());
  GameObject* landmarks = Group(parent, "Landmarks");
  for (const Landmark& l : plan.landmarks)
    for (const Box& s : l.structures) AddBox(*landmarks, s);
  for (const DecorSolid& d : CityDecorSolids(plan)) AddBox(*landmarks, d.box);
  GameObject* trees = Group(parent, "Trees");
  for (const Park& p : plan.parks)
    for (const Box& t : p.trees) AddBox(*trees, t);
}

}  // namespace content
