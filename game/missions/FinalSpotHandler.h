#pragma once
// The safe place of a rescue. The robot's first arrival freezes it at once (its motion
// controller is switched off) and takes the spot off the map; two seconds of game time later the
// level is complete. Leaving the spot inactive during the wait cancels the completion.
#include "game/Prelude.h"

namespace game {

class FinalSpotHandler : public Component {
 public:
  using LevelComplete = Delegate<>;
  static inline Event<LevelComplete> LevelCompleteHandler;

  bool once = false;
  GameObject* mapPoint = nullptr;  // the spot's map marker

  void OnTriggerEnter(Collider& other) override;

 private:
  Routine CompleteLevel();
};

}  // namespace game
