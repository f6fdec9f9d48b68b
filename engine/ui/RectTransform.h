#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units (y down): anchors are
// fractions of the parent (0,0 top-left .. 1,1 bottom-right); with equal anchors the element has
// `sizeDelta` as its size and sits with its `pivot` at anchor + `anchoredPosition`; with
// stretched anchors `sizeDelta` is added to the anchored span. Objects without one fill their
// parent.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"  // laid out together; kept here for code that includes one
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  float rotationDegrees = 0;

  // Places the element at a fixed anchor point with a size (the common case).
  void Set(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f}) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
  }
  // Stretches over the whole parent, inset by `margin` on every side.
  void Stretch(float margin = 0) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * margin, -2 * margin};
    pivot = {0.5f, 0.5f};
  }

  // This element's rectangle for a parent rectangle.
  UiRect Resolve(const UiRect& parent) const {
    float ax0 = parent.x + parent.width * anchorMin.x, ay0 = parent.y + parent.height * anchorMin.y;
    float ax1 = parent.x + parent.width * anchorMax.x, ay1 = parent.y + parent.height * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
  }
};

}  // namespace engine
