#pragma once
// A view into the scene. The enabled camera of highest depth on an active object renders (of
// equal depths, the one enabled last), so a cut-scene camera of greater depth takes over while
// it is active and the follow camera returns when it is switched off. It looks along its
// transform's +Z with +X to the right of the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool clearToSky = true;  // false: clear to backgroundColor only

  // The camera that renders now, or null.
  static Camera* Current();
  static Camera* main() { return Current(); }
  static const std::vector<Camera*>& AllEnabled();

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix(float aspect) const;
  // Window pixels (origin top-left) of a world point; z is the distance along the view.
  Vector3 WorldToScreenPoint(const Vector3& world, Vector2 viewport) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
