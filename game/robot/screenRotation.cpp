/*
 * Integrates the clamped drag into angleH each late frame, then writes its negative as an absolute
 * yaw.
 */
#include "game/robot/screenRotation.h"

#include "engine/input/Input.h"

namespace game {

void screenRotation::LateUpdate() {
  horizontalMovementValue = Mathf::Clamp(Input::GetAxis("Horizontal_Touch"), -1.0f, 1.0f);
  angleH += horizontalMovementValue * horizontalAimingSpeed * Time::deltaTime();
  if (cam) cam->SetRotation(Quat::Euler(0, -angleH, 0));
}

}  // namespace game
