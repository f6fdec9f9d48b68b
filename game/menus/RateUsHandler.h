#pragma once
// The rate-us dialog: Rate now (opens the store page) and Never end the reminders for good; Not
// now only closes it.
#include "game/Prelude.h"

namespace game {

class RateUsHandler : public Component {
 public:
  void RateUsClicked();
  void NotNowClicked();
  void NeverClicked();
};

}  // namespace game
