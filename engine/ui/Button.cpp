/*
 * Turns pointer events into button events: a press allows the release, and the release arms one
 * click.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!IsClickable()) return false;
  onPointerDown.Invoke();
  onPointerUp.Invoke();
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(const PointerEvent&) {
  clickArmed_ = false;
  if (!IsClickable()) return;
  pressed_ = true;
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
  if (!pressed_) return;
  pressed_ = false;
  onPointerUp.Invoke();
  clickArmed_ = true;
}

void Button::OnPointerClick(const PointerEvent&) {
  bool armed = clickArmed_;
  // Disarmed before the listeners run, so a second click event needs a new press and release.
  clickArmed_ = false;
  if (armed && IsClickable()) onClick.Invoke();
}

}  // namespace engine
