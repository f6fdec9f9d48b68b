#pragma once
// The result of a ray or sphere cast: where it touched, the surface normal there (pointing back
// towards the caster), how far it travelled and what it hit. Pointers stay valid until the end
// of the frame (destroyed objects are removed then).
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, if any
  Transform* transform = nullptr;
};

}  // namespace engine
