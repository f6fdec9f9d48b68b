#pragma once
// A sphere collider of `radius` (scaled by the largest axis of the transform's scale) centred
// at `center` in local space.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  Vector3 center() const { return center_; }
  float radius() const { return radius_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    GeometryChanged();
  }
  void SetRadius(float r) {
    radius_ = r;
    GeometryChanged();
  }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};

}  // namespace engine
