#pragma once
// The records board, opened from the main menu's LEADERS button: the best completion time of
// every ordinary level, the longest survival and most waves of every robot battle, and the
// lifetime rescues and kills, read from the game service each time it opens. Back (or the back
// key, through the main menu) closes it.
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class RecordsBoardHandler : public Component {
 public:
  std::vector<Text*> levelTimes;   // by level, 0..TotalLevels
  std::vector<Text*> battleWaves;  // by robot battle, from TotalLevels + 1
  std::vector<Text*> battleTimes;
  Text* rescues = nullptr;
  Text* kills = nullptr;

  void OnEnable() override;

  void BackButtonClicked();

  // "m:ss.t" for a time in milliseconds; "-" when there is none yet.
  static std::string TimeText(std::optional<int> milliseconds);
};

}  // namespace game
