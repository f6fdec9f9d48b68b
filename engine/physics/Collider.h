#pragma once
// Base of the box, sphere and capsule colliders. A collider joins the physics world while it
// is enabled and its object active; on an object with a Rigidbody above it (itself or a
// parent) it is part of that body's compound shape, otherwise it is static geometry, or
// follows its transform when that moves. Triggers report overlaps instead of colliding.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderRecord;
}

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };

  ~Collider() override;
  Shape shape() const { return shape_; }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);

  // The enabled body this collider moves with, or nullptr for a static one.
  Rigidbody* attachedRigidbody() const;
  // The world bounds of the shape as it stands now (transform and scale applied).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider(Shape shape) : shape_(shape) {}
  void GeometryChanged();  // rebuilds the shape in the world before the next step or query

 private:
  friend struct detail::ColliderRecord;
  friend class PhysicsWorld;
  Shape shape_;
  bool isTrigger_ = false;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
