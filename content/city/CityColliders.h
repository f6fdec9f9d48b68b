#pragma once
// The city's solid static geometry: the ground, every building, every landmark structure (and
// the scene's solid details, CityDecorSolids) and every park tree as a box collider, all on
// kStaticEnvironmentLayer. Robots land on roofs and
// rays for line of sight stop at walls through these.
#include "content/city/CityPlan.h"
#include "engine/core/GameObject.h"

namespace content {

// Physics layer of everything static in the city (ground, buildings, landmarks, trees). Layers
// 8 and 9 are the game's pair that never collide with each other; this one collides with all.
inline constexpr int kStaticEnvironmentLayer = 10;

// Adds children "Ground", "Buildings", "Landmarks" and "Trees" under `parent`, each holding one
// box collider per solid of its kind.
void AddCityColliders(engine::GameObject& parent, const CityPlan& plan);

// One box collider on `object` (local centre and size), solid or a trigger. For scene code that
// also places renderers: the physics and render headers cannot share a translation unit.
void AddBoxCollider(engine::GameObject& object, const Vector3& centre, const Vector3& size,
                    bool trigger = false);
// A kinematic body on `object`: its colliders move with it as one body (a driving car).
void AddKinematicBody(engine::GameObject& object);

}  // namespace content
