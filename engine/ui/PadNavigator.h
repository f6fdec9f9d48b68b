#pragma once
// Menus by pad: while the pad is in use one of the screen's reachable buttons has the focus (the
// first in scene order to start with); the d-pad moves it to the nearest button in that direction,
// A clicks it, and B is the device back key ("Escape"). Buttons under a PadBinding are left to
// their own pad button, and so is A or B while a binding of it can be reached. Runs after the UI
// system, at the start of each frame, and commits the bindings first.
#include "engine/core/EngineSystem.h"

namespace engine {

class PadNavigator : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace engine
