#pragma once
// The tutorial: reports its end and asks for the joystick to be let go.
#include "game/Prelude.h"

namespace game {

class TutorialHandler : public Component {
 public:
  using LevelComplete = Delegate<>;
  using JoyStickManager = Delegate<>;
  static inline Event<LevelComplete> LevelCompleteHandler;
  static inline Event<JoyStickManager> DisableJoyStick;
};

}  // namespace game
