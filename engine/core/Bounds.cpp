#include "engine/core/Bounds.h"

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& p) {
  *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  // Arvo's method: the extents of a transformed box from the absolute matrix.
  const Vector3 c = Vector3(m * Vector4(center, 1));
  Vector3 e{0};
  for (int col = 0; col < 3; ++col) e += glm::abs(Vector3(m[col])) * extents[col];
  return {c, e};
}

}  // namespace engine
