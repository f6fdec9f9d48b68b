#pragma once
// A clickable control: click listeners, pointer down/up listeners (hold-to-act buttons such as
// fire), and an interactable flag that greys it out and ignores presses. A click is a release
// over the button after a press on it; the Image on the button's object is tinted while pressed
// and while not interactable.
#include "engine/core/Component.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Component, public PointerTarget {
 public:
  bool interactable = true;
  UiEvent<> onClick;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

  bool IsClickable() const { return interactable && isActiveAndEnabled(); }
  bool pressed() const { return pressed_; }
  // A full press and release on the control, bypassing pointer routing; false when it is not
  // clickable.
  bool Click();
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  // A button hidden while held forgets the press, as the finger's release will not reach it.
  void OnDisable() override { pressed_ = clickArmed_ = false; }

 private:
  bool pressed_ = false;
  bool clickArmed_ = false;  // released after a press; the click may follow
};

}  // namespace engine
