#pragma once
// A control that reacts to a finger or the mouse. The UI routes a press to the top-most control
// under it and keeps sending that pointer's drags and its release to the same control (capture);
// a click follows the release only when the pointer is still over the control.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;         // 0 is the mouse; fingers and script pointers have their own ids
  Vector2 position{0};       // canvas units (1920 x 1080 reference, y down)
  Vector2 delta{0};          // movement since this pointer's previous event, canvas units
  Vector2 pressPosition{0};  // where it went down
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  // After OnPointerUp, when the pointer went up over the control it went down on.
  virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace engine
