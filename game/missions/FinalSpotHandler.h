#pragma once
// The safe spot of a rescue: reports the rescued person's arrival, which wins the level.
#include "game/Prelude.h"

namespace game {

class FinalSpotHandler : public Component {
 public:
  using LevelComplete = Delegate<>;
  static inline Event<LevelComplete> LevelCompleteHandler;
};

}  // namespace game
