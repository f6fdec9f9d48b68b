#pragma once
// A box collider: `size` in the object's local space (scaled by the transform), centred at
// `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  Vector3 center() const { return center_; }
  Vector3 size() const { return size_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    GeometryChanged();
  }
  void SetSize(const Vector3& s) {
    size_ = s;
    GeometryChanged();
  }

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};

}  // namespace engine
