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
  // While `hud` (an object shown only while the play controls are up) is on screen the banner
  // sits `belowHud` lower, clear of the bars and counters along the top; over the menus and
  // dialogs it keeps to the top edge, above their titles, also when one opens while it shows.
  GameObject* hud = nullptr;
  float belowHud = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void AwardUnlocked(const std::string& award);

 private:
  void ShowNext();
  void Place();

  std::deque<std::string> waiting_;
  float left_ = 0;
  float topY_ = 0;  // the banner's place at the top edge
};

}  // namespace game
