#pragma once
// A wider area that hands its touches to a joystick: a floating joystick's half of the screen.
// A finger landing anywhere on it is that joystick's finger (with a dynamic base the base jumps
// there); while the joystick is hidden or disabled the zone passes nothing on.
#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class JoystickZone : public Component, public PointerTarget {
 public:
  Handle<Joystick> joystick;

  void OnPointerDown(const PointerEvent& e) override {
    if (Joystick* j = Live()) j->OnPointerDown(e);
  }
  void OnDrag(const PointerEvent& e) override {
    if (Joystick* j = Live()) j->OnDrag(e);
  }
  // Passed on even to a hidden joystick: hiding it has released the finger already.
  void OnPointerUp(const PointerEvent& e) override {
    if (Joystick* j = joystick.get()) j->OnPointerUp(e);
  }

 private:
  Joystick* Live() const {
    Joystick* j = joystick.get();
    return j && j->isActiveAndEnabled() ? j : nullptr;
  }
};

}  // namespace engine
