#pragma once
// An axis-aligned box: a centre and the half size along each axis. Colliders report their world
// bounds with it and meshes their local ones (which the renderer carries into the world with
// Transformed for culling).
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size

  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  bool Contains(const Vector3& p) const;  // the faces included
  // Grows the box just enough to hold `p`.
  void Encapsulate(const Vector3& p);
  // The box that holds this one after `m` (rotation and scale included).
  Bounds Transformed(const Matrix4& m) const;
};

}  // namespace engine
