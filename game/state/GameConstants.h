#pragma once
// The run state: process-wide variables that carry the chosen level and robot into play, the
// bookkeeping of the level in progress and the routing flags read when "GamePlay" starts. They
// survive every scene reload and are never saved.
#include <chrono>
#include <cstdint>

#include "game/Prelude.h"

namespace game {

// A span of time in ticks of 100 ns (the daily reward's bookkeeping unit).
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;

class GameConstants {
 public:
  GameConstants() = delete;

  static inline int currentLevel = 0;
  static inline int TotalLevels = 16;  // highest ordinary level number
  static inline bool PlayLevel = false;
  static inline bool TakeToSs = false;
  static inline bool takeToMm = false;
  static inline bool isWatchVideoLevel = false;
  static inline bool levelComplete = false;
  static inline bool levelFailed = false;
  static inline int currentRobot = 0;     // 0..4
  static inline int reasonOfFailure = 0;  // 0 = timer ran out, 1 = robot destroyed
  static inline bool isShowingWarning = false;
  // The objective dialog is open: enemies hold fire and the robot takes no damage, so a level
  // whose enemies are already out (the robot battles) cannot hurt a player who reads it.
  static inline bool isReadingObjective = false;
  static inline int64_t gameStartTime = 0;
  static inline TimeSpan difference{0};
  static inline bool adjustTimer = false;
  static inline int levelFailCount = 0;

  // Back to the values of a fresh process (tests).
  static void ResetToInitial();
};

}  // namespace game
