#pragma once
// A clickable control: click listeners, pointer down/up listeners (hold-to-act buttons such as
// fire), and an interactable flag that greys it out and ignores presses.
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

  bool IsClickable() const { return interactable && isActiveAndEnabled(); }
  // A full press and release on the control; false when it is not clickable.
  bool Click();
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  bool pressed_ = false;
};

}  // namespace engine
