#pragma once
// Receives the physics world as lines (collider outlines, contacts) so a renderer or a test can
// show it without the physics module knowing either.
#include "engine/core/Math.h"

namespace engine {

class PhysicsDebugDraw {
 public:
  virtual ~PhysicsDebugDraw() = default;
  virtual void DrawLine(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

}  // namespace engine
