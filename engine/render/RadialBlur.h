#pragma once
// A screen effect on a camera's object: the image smeared outwards from `center` (speed boost).
// It shows while the component is enabled; switch it with SetEnabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RadialBlur : public Component {
 public:
  float strength = 0.12f;      // fraction of the distance to the centre smeared over
  Vector2 center{0.5f, 0.5f};  // in the view, 0..1 from the top-left
  int samples = 10;            // 2..16
};

}  // namespace engine
