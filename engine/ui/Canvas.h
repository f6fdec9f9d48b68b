#pragma once
// The root of a UI tree, laid out on a reference canvas (1920 x 1080 by default) scaled to the
// window, drawn above the 3D view in ascending sortingOrder. Scaling:
//   Expand (default): the whole reference area fits the window; the canvas grows along the
//     longer side, so nothing anchored is ever cut off (a 19.5:9 phone sees 2340 x 1080).
//   MatchWidthOrHeight: blends, in log space, between fitting the width (0) and the height (1).
// A canvas nested under another canvas is laid out as part of the outer one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Vector2 referenceResolution{1920, 1080};
  CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only: 0 width .. 1 height

  // Window pixels per canvas unit for a window size (1 for an empty window).
  float ScaleFor(int windowWidth, int windowHeight) const;
  // The same for a canvas of default settings (the reference when there is no canvas).
  static float DefaultScaleFor(int windowWidth, int windowHeight);

  // Every canvas enabled on an active object, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
