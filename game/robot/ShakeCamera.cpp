#include "game/robot/ShakeCamera.h"

namespace game {

ShakeCamera::ShakeCamera() {
  RegisterRoutine("ProcessShake", [this] { return ProcessShake(); });
}

void ShakeCamera::DoShake() {
  // A shake under way keeps its own rest pose: remembering the shaken pose now would leave the
  // camera off its rest when both end.
  if (isShakeRunning) return;
  OriginalPos = transform().localPosition();
  OriginalRot = transform().localRotation();
  StartCoroutine("ProcessShake");
}

Routine ShakeCamera::ProcessShake() {
  if (isShakeRunning) co_return;
  isShakeRunning = true;
  float strength = shakeIntensity;
  while (strength > 0) {
    if (shakePosition)
      transform().SetLocalPosition(OriginalPos + Random::insideUnitSphere() * strength);
    if (shakeRotation) {
      const float s = strength * 0.2f;
      Quaternion q = OriginalRot;
      q.x += Random::Range(-s, s);
      q.y += Random::Range(-s, s);
      q.z += Random::Range(-s, s);
      q.w += Random::Range(-s, s);
      transform().SetLocalRotation(glm::normalize(q));
    }
    strength -= shakeDecay;
    co_await NextFrame();
  }
  // Back to rest: on a camera that fires often (the mini-gun) the last offsets would otherwise
  // add up into a visible drift of the view.
  transform().SetLocalPosition(OriginalPos);
  transform().SetLocalRotation(OriginalRot);
  isShakeRunning = false;
}

}  // namespace game
