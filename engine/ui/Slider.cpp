/*
 * Keeps a number within its range, mirrors it in the fill image and reports changes. Pointer
 * events end in SetValue, so dragging clamps and notifies exactly as code does.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Slider::Clamp(float v) const {
  if (!(v >= minValue)) v = minValue;  // NaN too
  if (v > maxValue) v = maxValue;
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  // Drags that land on the same value stay silent: with wholeNumbers, 2.1 and 2.4 both become 2
  // and notify once.
  if (v == value_) return;
  value_ = v;
  ShowValue();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  ShowValue();
}

void Slider::ShowValue() {
  if (fillImage)
    fillImage->SetFillAmount(maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0);
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!interactable || !isActiveAndEnabled()) return;
  UiRect r = UiSystem::WorldRect(gameObject());
  if (r.width <= 0) return;
  float t = (e.position.x - r.x) / r.width;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace engine
