#pragma once
// Marks the button the device back key ("Escape", a pad's B) presses on its screen: a dialog's No
// or OK, a screen's Back, play's pause. A press goes to a marked button a finger could reach now,
// so a dialog takes it from the screen it covers; of several in reach, the one shown last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Button;

class BackKey : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Clicks the marked button a press would reach now; false when none is in reach.
  static bool Press();
  static BackKey* Mark(Button& button);  // adds the mark to the button's object
};

// Hands each back key press to BackKey::Press. Taken() says whether the press now held went to a
// button, so a screen with its own answer to the key (the main menu's exit) stays out of it.
class BackKeyRouter : public EngineSystem {
 public:
  void BeginFrame() override;
  static bool Taken();
};

}  // namespace engine
