#pragma once
// What OnCollisionEnter receives: the other side of the contact and where it touched. Each
// normal points from the other collider towards the receiver; relativeVelocity is the other
// body's velocity minus the receiver's, both taken before the step resolved the impact.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point{0};
  Vector3 normal{0};
  float separation = 0;  // negative while penetrating
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{0};
};

}  // namespace engine
