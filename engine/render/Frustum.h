#pragma once
// The six planes of a view-projection matrix (clip space -w..w on every axis), for culling boxes.
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Matrix4& viewProjection);
  // False only when the box lies wholly outside one plane (conservative near corners).
  bool Intersects(const Bounds& box) const;

 private:
  Vector4 planes_[6]{};
};

}  // namespace engine
