#include "game/state/GameConstants.h"

#include "engine/core/StateDump.h"

namespace game {

void GameConstants::ResetToInitial() {
  currentLevel = 0;
  TotalLevels = 16;
  PlayLevel = TakeToSs = takeToMm = false;
  isWatchVideoLevel = levelComplete = levelFailed = false;
  currentRobot = 0;
  reasonOfFailure = 0;
  isShowingWarning = false;
  isReadingObjective = false;
  gameStartTime = 0;
  difference = TimeSpan{0};
  adjustTimer = false;
  levelFailCount = 0;
}

void GameConstants::RegisterDumpSection() {
  StateDump::RegisterSection("run", [] {
    return nlohmann::json{
        {"currentLevel", currentLevel},
        {"TotalLevels", TotalLevels},
        {"PlayLevel", PlayLevel},
        {"TakeToSs", TakeToSs},
        {"takeToMm", takeToMm},
        {"isWatchVideoLevel", isWatchVideoLevel},
        {"levelComplete", levelComplete},
        {"levelFailed", levelFailed},
        {"currentRobot", currentRobot},
        {"reasonOfFailure", reasonOfFailure},
        {"isShowingWarning", isShowingWarning},
        {"isReadingObjective", isReadingObjective},
        {"gameStartTime", gameStartTime},
        {"difference", std::chrono::duration<double>(difference).count()},  // seconds
        {"adjustTimer", adjustTimer},
        {"levelFailCount", levelFailCount},
    };
  });
}

}  // namespace game
