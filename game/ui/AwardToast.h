#pragma once
// A small banner at the top of the screen when the game service unlocks an award: "AWARD
// UNLOCKED" over the award's name, for `seconds` of real time (so it also reads during slow
// motion and pause). Awards unlocked together show one after another.
#include <deque>
#include <string>

#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class AwardToast : public Component {
 public:
  GameObject* banner = nullptr;  // hidden while there is nothing to show
  Text* awardName = nullptr;
  float seconds = 3;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void AwardUnlocked(const std::string& award);

 private:
  void ShowNext();

  std::deque<std::string> waiting_;
  float left_ = 0;
};

}  // namespace game
