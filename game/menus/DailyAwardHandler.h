#pragma once
// The daily award dialog: claiming pays 50 coins (balance and lifetime total) and closes it. The
// stamp and scroll sounds are there for the dialog's animation and controls.
#include "game/Prelude.h"

namespace game {

class DailyAwardHandler : public Component {
 public:
  static constexpr int reward = 50;

  void ClaimAwardClicked();
  void playStampSound();
  void playScrollSound();
};

}  // namespace game
