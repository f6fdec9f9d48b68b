/*
 * Finds the camera, the robot and its own material once at the start, then moves the material's
 * alpha towards the wanted value after each frame's updates.
 */
#include "game/missions/BeaconFade.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void BeaconFade::Start() {
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) camera_ = &cam->transform();
  if (GameObject* robot = GameObject::FindWithTag("Player")) robot_ = &robot->transform();
  if (auto* mesh = GetComponent<MeshRenderer>(); mesh && mesh->material)
    material_ = mesh->material.get();
}

bool BeaconFade::InTheWay() const {
  if (!camera_ || !robot_) return false;
  const Vector3 from = Vec3::Flat(camera_->position()), to = Vec3::Flat(robot_->position());
  const Vector3 axis = Vec3::Flat(transform().position());
  const Vector3 line = to - from;
  const float length2 = Vec3::SqrMagnitude(line);
  // Nearest point of the line, held between its ends. Camera (0, 0), robot (10, 0) and beam (4, 2)
  // give t = 0.4 and a distance of 2, within a radius of 3.
  const float t =
      length2 > 1e-6f ? std::clamp(Vec3::Dot(axis - from, line) / length2, 0.0f, 1.0f) : 0.0f;
  return Vec3::Distance(from + line * t, axis) < radius;
}

void BeaconFade::LateUpdate() {
  if (!material_) return;
  const float wanted = InTheWay() ? fadedAlpha : shownAlpha;
  const float step = fadeRate * Time::unscaledDeltaTime();
  float& alpha = material_->color.a;
  // The clamp to `wanted` stops the alpha from overshooting and flickering.
  alpha = alpha < wanted ? std::min(alpha + step, wanted) : std::max(alpha - step, wanted);
}

}  // namespace game
