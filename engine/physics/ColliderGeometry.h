#pragma once
// A collider's shape in world space, measured from its component and transform, and what is
// made of it: the Bullet shape the world simulates and the query shape the scene queries test
// (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/QueryGeometry.h"

namespace engine::detail {

struct Geometry {
  Collider::Shape kind;
  Vector3 center;  // world
  Quaternion rotation;
  Vector3 half{0};
  float radius = 0;
  float halfSegment = 0;  // capsule: centre to a cap centre
  int axis = 1;
};

Geometry Measure(const Collider& c);                             // at the transform's current pose
std::unique_ptr<btCollisionShape> MakeShape(const Geometry& g);  // sized, unplaced
void FillQuery(const Geometry& g, QueryShape& q);

}  // namespace engine::detail
