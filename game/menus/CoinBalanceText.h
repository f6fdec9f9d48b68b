#pragma once
// Shows the saved coin balance in its object's Text while it is shown, following the balance as
// rewards and purchases change it (looked at a few times a second).
#include "game/Prelude.h"

namespace game {

class CoinBalanceText : public Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
  float sinceRefresh_ = 0;
};

}  // namespace game
