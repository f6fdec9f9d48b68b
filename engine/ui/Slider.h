#pragma once
// A slider control: value in [minValue, maxValue]; onValueChanged fires when the value changes.
// Pressing or dragging on it sets the value from the pointer's x across its rectangle (left is
// minValue).
#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Component, public PointerTarget {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent<float> onValueChanged;
  class Image* fillImage = nullptr;  // shows the value as its fill amount, when set

  float value() const { return value_; }
  void SetValue(float v);  // clamps, rounds whole numbers, notifies on change
  void SetValueWithoutNotify(float v);

  void OnPointerDown(const PointerEvent& e) override { FollowPointer(e); }
  void OnDrag(const PointerEvent& e) override { FollowPointer(e); }

 private:
  float Clamp(float v) const;
  void FollowPointer(const PointerEvent& e);
  void ShowValue();
  float value_ = 0;
};

}  // namespace engine
