#pragma once
// The on-screen joystick: a finger pressed on it and dragged within its base writes the axes
// "Horizontal" and "Vertical" in [-1, 1] (right and up positive; a full radius is 1, further is
// clamped to the circle) and moves the knob with it. Release() acts as if the finger were lifted.
// The base rectangle may be moved at any time (the tutorial does); a dynamic base instead jumps
// to where the finger lands on this control's rectangle and returns when it lifts. While idle it
// writes nothing, so keys held on the keyboard keep driving the same axes.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public PointerTarget {
 public:
  RectTransform* background = nullptr;  // the base; null: this object's own rectangle
  RectTransform* handle = nullptr;      // the knob, centred on the base at rest; optional
  float handleRange = 1;                // knob travel as a fraction of the base radius
  float deadZone = 0;  // deflections up to this fraction read 0; beyond, 0 rising to 1 at the rim
  bool dynamicBase = false;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  Vector2 direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool IsHeld() const { return pointerId_ >= 0; }
  // Lets go as if the finger were lifted: axes 0, knob centred. That finger is ignored until it
  // is pressed again.
  void Release();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDisable() override { Release(); }

 private:
  void Follow(Vector2 canvasPoint);
  void Write(Vector2 v);

  int pointerId_ = -1;
  Vector2 input_{0};
  bool written_ = false;  // the axes hold a value of ours
  Vector2 restPosition_{0};
};

}  // namespace engine
