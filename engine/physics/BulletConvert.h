#pragma once
// Conversions between our math types and Bullet's, and the owner a Bullet object carries as its
// user pointer (internal to the physics module).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine::detail {

inline btVector3 Bt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 Gl(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btTransform Bt(const Vector3& p, const Quaternion& q) {
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
}

inline const Owner* OwnerOf(const btCollisionObject* o) {
  return static_cast<const Owner*>(o->getUserPointer());
}

}  // namespace engine::detail
