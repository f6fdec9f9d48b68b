#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/EnabledRegistry.h"

namespace engine {
const std::vector<Camera*>& Camera::AllEnabled() {
  return EnabledRegistry<Camera>::All();
}

Camera* Camera::Current() {
  // Enable order breaks ties: of equal depths the one enabled last wins.
  Camera* best = nullptr;
  for (Camera* c : AllEnabled())
    if (!best || c->depth >= best->depth) best = c;
  return best;
}

void Camera::OnEnable() {
  EnabledRegistry<Camera>::Remove(this);
  EnabledRegistry<Camera>::Add(this);
}
void Camera::OnDisable() {
  EnabledRegistry<Camera>::Remove(this);
}

Matrix4 Camera::ViewMatrix() const {
  // Inverse of the camera's pose without scale.
  const Transform& t = transform();
  Matrix4 m = glm::mat4_cast(t.rotation());
  m[3] = Vector4(t.position(), 1);
  return glm::inverse(m);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // Our view space looks along +Z with +X right and +Y up (left-handed), which is what the
  // left-handed projection expects: +X lands on the right of the screen.
  float n = std::max(0.001f, nearClipPlane), f = std::max(n + 0.01f, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(Mathf::Clamp(fieldOfView, 1.0f, 179.0f)),
                               std::max(0.01f, aspect), n, f);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 viewport) const {
  Vector4 v = ViewMatrix() * Vector4(world, 1);
  Vector4 c = ProjectionMatrix(viewport.x / std::max(1.0f, viewport.y)) * v;
  if (std::abs(c.w) < 1e-6f) return {0, 0, v.z};
  Vector3 ndc = Vector3(c) / c.w;
  return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, v.z};
}

}  // namespace engine
