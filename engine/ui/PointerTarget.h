#pragma once
// A control that reacts to a finger or the mouse pressing and releasing on it.
#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
  int pointerId = 0;
  Vector2 position{0};  // canvas units (1920 x 1080 reference)
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace engine
