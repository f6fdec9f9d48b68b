#pragma once
// A UI image: a colour, an optional sprite (texture name) and, for bars, a fill amount; an
// outline (rounded corners, ellipse, ...), a soft edge for glows, a soft shadow, a vertical
// gradient, or a vector icon in place of the rectangle.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiShape.h"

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
  UiShape shape = UiShape::Rect;
  float cornerRadius = 0;  // canvas units: Rounded's corners, Ring's thickness
  float softness = 0;      // canvas units over which the edge fades (0: a crisp edge)
  bool gradient = false;   // `color` at the top fading to `gradientBottom` at the bottom
  Color gradientBottom{1, 1, 1, 1};
  UiIcon icon = UiIcon::None;  // drawn in place of the rectangle when set
  // A soft shadow of the outline drawn behind it: `shadow` canvas units of blur (0: none), moved
  // by `shadowOffset`.
  float shadow = 0;
  Vector2 shadowOffset{0, 10};
  Color shadowColor{0, 0, 0, 0.45f};

  void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine
