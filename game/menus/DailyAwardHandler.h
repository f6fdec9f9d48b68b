#pragma once
// The daily award dialog: claiming pays 50 coins (balance and lifetime total), raises
// OnRewardClaimed and closes it. The
// stamp and scroll sounds are there for the dialog's animation and controls.
#include "game/Prelude.h"

namespace game {

class DailyAwardHandler : public Component {
 public:
  using RewardClaimed = Delegate<>;
  static inline Event<RewardClaimed> OnRewardClaimed;

  static constexpr int reward = 50;

  void ClaimAwardClicked();
  void playStampSound();
  void playScrollSound();
};

}  // namespace game
