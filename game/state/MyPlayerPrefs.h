#pragma once
// Names of the game's saved-progress keys. Each use reads with its own explicit default (see the
// constants below) and writes at once.
#include <string_view>

namespace game {

class MyPlayerPrefs {
 public:
  MyPlayerPrefs() = delete;

  static constexpr std::string_view LevelsUnlocked = "LevelsUnlocked";  // int, 0
  static constexpr std::string_view coins = "coins";                    // int, 0
  static constexpr std::string_view totalCoinsEarned = "totalCoinsEarned";
  static constexpr std::string_view robot1 = "robot1";  // int, 0: robot 1 owned when 1
  static constexpr std::string_view robot2 = "robot2";
  static constexpr std::string_view robot3 = "robot3";
  static constexpr std::string_view robot4 = "robot4";
  static constexpr std::string_view RobotSelectionFirstTime = "RobotSelectionFirstTime";
  static constexpr std::string_view playingForTheFirstTime = "playingForTheFirstTime";
  static constexpr std::string_view musicValue = "musicValue";  // float, 0.4
  static constexpr std::string_view fxValue = "fxValue";        // float, 0.8

  static constexpr float defaultMusicValue = 0.4f;
  static constexpr float defaultFxValue = 0.8f;
};

}  // namespace game
