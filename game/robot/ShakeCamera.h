#pragma once
// Shakes its object for a moment on request (landing dust, mini-gun fire): DoShake with
// shakeIntensity set first; the strength falls by shakeDecay each frame. A request while a shake
// runs does nothing. The shake works in the object's local space, so it can sit on a child of a
// moving camera rig and never fights the rig's follow. It ends back at the rest pose.
#include "game/Prelude.h"

namespace game {

class ShakeCamera : public Component {
 public:
  bool shakePosition = true;
  bool shakeRotation = true;
  float shakeIntensity = 0.5f;
  float shakeDecay = 0.02f;
  Vector3 OriginalPos{0};
  Quaternion OriginalRot{1, 0, 0, 0};
  bool isShakeRunning = false;

  ShakeCamera();
  void DoShake();

 private:
  Routine ProcessShake();
};

}  // namespace game
