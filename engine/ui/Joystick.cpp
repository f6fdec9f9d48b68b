/*
 * Turns one finger's position relative to the base into a direction, two input axes and a knob
 * offset. Press and drag both go through Follow, which measures and calls Write; lifting,
 * disabling or an outside call ends in Release. pointerId_ ties the stick to the finger that
 * pressed it, and events from others are ignored.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Joystick::OnPointerDown(const PointerEvent& e) {
  if (pointerId_ >= 0) return;  // one finger at a time
  pointerId_ = e.pointerId;
  if (dynamicBase && background) {
    // Saved before the base moves, because Release puts it back.
    restPosition_ = background->anchoredPosition;
    GameObject& base = background->gameObject();
    UiRect r = UiSystem::WorldRect(base);
    Vector2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    UiSystem::SetWorldPosition(base, UiSystem::WorldPosition(base) + (e.position - centre));
  }
  Follow(e.position);
}

void Joystick::OnDrag(const PointerEvent& e) {
  if (e.pointerId == pointerId_) Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
  if (e.pointerId == pointerId_) Release();
}

void Joystick::Release() {
  bool wasHeld = pointerId_ >= 0;
  pointerId_ = -1;
  if (wasHeld && dynamicBase && background) background->anchoredPosition = restPosition_;
  // Write sets written_, so the flag is cleared after it; a repeated Release then writes nothing.
  if (wasHeld || written_ || input_ != Vector2{0, 0}) Write({0, 0});
  written_ = false;
}

void Joystick::Follow(Vector2 canvasPoint) {
  const GameObject& base = background ? background->gameObject() : gameObject();
  UiRect r = UiSystem::WorldRect(base);
  float radius = 0.5f * std::min(r.width, r.height);
  if (radius <= 0) return;
  Vector2 d = (canvasPoint - Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}) / radius;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 1) d /= length, length = 1;
  // Taken before the dead zone is applied, so the knob follows the finger even while the axes read
  // 0. With deadZone 0.2, a length of 0.6 reads (0.6 - 0.2) / 0.8 = 0.5.
  Vector2 knob = d * (radius * handleRange);
  // Past the dead zone the reading ramps from 0 at its edge to 1 at the rim, so leaving it does
  // not jump straight to the zone's size.
  if (length <= deadZone || deadZone >= 1)
    d = {0, 0};
  else if (deadZone > 0)
    d *= (length - deadZone) / ((1 - deadZone) * length);
  Write({d.x, -d.y});  // canvas y grows downwards
  // Must come after Write, which centres the handle on a zero reading and would otherwise pin the
  // knob inside the dead zone.
  if (handle) handle->anchoredPosition = knob;
}

void Joystick::Write(Vector2 v) {
  input_ = v;
  written_ = true;
  Input::SetAxis(horizontalAxis, v.x);
  Input::SetAxis(verticalAxis, v.y);
  if (v == Vector2{0, 0} && handle) handle->anchoredPosition = {0, 0};
}

}  // namespace engine
