#pragma once
// A UI image: a colour, an optional sprite (texture name) and, for bars, a fill amount.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;   // texture name, empty for a plain rectangle
  bool filled = false;  // fillAmount applies
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1
  bool raycastTarget = true;

  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine
