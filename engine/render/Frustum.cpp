/*
 * Takes the six planes out of a view-projection matrix, with the inside on their positive side,
 * and tests boxes against them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
  // Gribb-Hartmann: each plane is the fourth row plus or minus one of the others.
  const Vector4 r0{m[0][0], m[1][0], m[2][0], m[3][0]}, r1{m[0][1], m[1][1], m[2][1], m[3][1]},
      r2{m[0][2], m[1][2], m[2][2], m[3][2]}, r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (Vector4& p : planes_) {
    float len = glm::length(Vector3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vector3 c = box.center, e = box.extents;
  for (const Vector4& p : planes_) {
    // The box's reach along the plane's normal: extents (1, 2, 3) against (0, 1, 0) give 2, so a
    // centre at -3 is outside.
    float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
    if (glm::dot(Vector3(p), c) + p.w < -r) return false;
  }
  return true;
}

}  // namespace engine
