#pragma once
// A slider control: value in [minValue, maxValue]; onValueChanged fires when the value changes.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamps, rounds whole numbers, notifies on change
  void SetValueWithoutNotify(float v);

 private:
  float Clamp(float v) const;
  float value_ = 0;
};

}  // namespace engine
