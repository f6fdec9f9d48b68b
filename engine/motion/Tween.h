#pragma once
// Moves an object to a world position over a time, then calls a named completion handler on it
// (GameObject::SendMessage). Runs in scaled game time from the frame after the call, pauses while
// the object is inactive and ends with the object. The default ease is EaseInOut (smoothstep:
// gentle start and stop); Linear keeps a constant speed. A new MoveTo on the same object replaces
// the running tween without calling its handler.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Ease { Linear, EaseInOut };

class Tween : public Component {
 public:
  // `time` in seconds; 0 or less arrives on the next frame. `onComplete` may be empty.
  static Tween* MoveTo(GameObject& object, const Vector3& position, float time,
                       std::string onComplete = {}, Ease ease = Ease::EaseInOut);
  static void Cancel(GameObject& object);
  static bool IsTweening(const GameObject& object);

  static float Evaluate(Ease ease, float t);  // t in [0, 1] to progress in [0, 1]

  void Update() override;

 private:
  Vector3 from_{0}, to_{0};
  double elapsed_ = 0;
  float duration_ = 0;
  int64_t startFrame_ = 0;
  std::string onComplete_;
  Ease ease_ = Ease::EaseInOut;
  bool running_ = false;
};

}  // namespace engine
