#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

}  // namespace engine
