#pragma once
// The pause dialog's buttons. Every button first sets the time scale back to 1; Restart and Home
// leave the level through OnRestartPressed (Restart sets PlayLevel so the same level reopens).
#include "game/Prelude.h"

namespace game {

class PauseHandler : public Component {
 public:
  using RestartButtonPressed = Delegate<>;
  using ShowControls = Delegate<GameObject*>;  // dialogueReference: the pause dialog
  static inline Event<RestartButtonPressed> OnRestartPressed;
  static inline Event<ShowControls> ShowGameControls;

  void ResumeClicked();
  void HomeClicked();
  void RestartClicked();
};

}  // namespace game
