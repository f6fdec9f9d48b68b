#pragma once
// The buttons of the level-complete and level-fail dialogs. They set the routing flags that tell
// the reloaded "GamePlay" where to take the player and raise an event; the hub shows the loading
// overlay and reloads. After a failure a watched rewarded video unlocks the next level.
#include "game/Prelude.h"
#include "game/services/RewardedVideoListenrer.h"

namespace game {

class LevelEndHandler : public Component, public RewardedVideoListenrer {
 public:
  using NextButtonPressed = Delegate<>;
  using RestartButtonPressed = Delegate<>;  // raised by Home and by Restart
  static inline Event<NextButtonPressed> OnNextPressed;
  static inline Event<RestartButtonPressed> OnRestartPressed;

  void NextClicked();
  void HomeClicked();
  void RestartClicked();
  void WatchVideoClicked();
  void RewardedVideoComplete() override;
};

}  // namespace game
