#pragma once
// A capsule collider: `height` is the whole length including both caps (never less than
// 2 * radius), along local axis `direction` (0 = X, 1 = Y, 2 = Z), centred at `center`.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  Vector3 center() const { return center_; }
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    GeometryChanged();
  }
  void SetRadius(float r) {
    radius_ = r;
    GeometryChanged();
  }
  void SetHeight(float h) {
    height_ = h;
    GeometryChanged();
  }
  void SetDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    GeometryChanged();
  }

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
