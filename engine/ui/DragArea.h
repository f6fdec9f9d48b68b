#pragma once
// The touch pad: a finger dragged across it turns its movement into the axes "Horizontal_Touch"
// and "Vertical_Touch" (right and up positive). Each frame publishes the movement of the frame
// before, in canvas units times `sensitivity` (normalised to a 60 Hz frame, so the feel does not
// change with the frame rate) and clamped to [-1, 1]; a finger that stops or lifts reads 0. An
// idle area writes nothing, so another source (the mouse, a script) can drive the same axes.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class DragArea : public Component, public PointerTarget {
 public:
  float sensitivity = 0.05f;  // axis units per canvas unit moved in one 60 Hz frame
  std::string horizontalAxis = "Horizontal_Touch";  // empty: not published
  std::string verticalAxis = "Vertical_Touch";

  Vector2 value() const { return value_; }  // what was published this frame
  bool IsHeld() const { return pointerId_ >= 0; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

  // Publishes every enabled area's movement since the last call; the UI system calls it at the
  // start of each frame with that frame's unscaled time.
  static void CommitFrame(float frameSeconds);

 private:
  void Commit(float frameSeconds);
  void Write(Vector2 v);

  int pointerId_ = -1;
  Vector2 moved_{0};
  Vector2 value_{0};
};

}  // namespace engine
