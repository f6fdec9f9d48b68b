/*
 * Copies the static run state of GameConstants into one flat JSON object, with no scene or robot
 * needed.
 */
#include "app/dump/GameSections.h"
#include "game/state/GameConstants.h"

namespace app {

nlohmann::json RunSection() {
  using game::GameConstants;
  // Each key spells its field exactly, uneven capitals included, so renaming a field means
  // changing its key too. The "difference" duration is converted to seconds as a double, so 1500
  // ms would read 1.5.
  return {
      {"currentLevel", GameConstants::currentLevel},
      {"TotalLevels", GameConstants::TotalLevels},
      {"PlayLevel", GameConstants::PlayLevel},
      {"TakeToSs", GameConstants::TakeToSs},
      {"takeToMm", GameConstants::takeToMm},
      {"isWatchVideoLevel", GameConstants::isWatchVideoLevel},
      {"levelComplete", GameConstants::levelComplete},
      {"levelFailed", GameConstants::levelFailed},
      {"currentRobot", GameConstants::currentRobot},
      {"reasonOfFailure", GameConstants::reasonOfFailure},
      {"isShowingWarning", GameConstants::isShowingWarning},
      {"isReadingObjective", GameConstants::isReadingObjective},
      {"gameStartTime", GameConstants::gameStartTime},
      {"difference", std::chrono::duration<double>(GameConstants::difference).count()},  // s
      {"adjustTimer", GameConstants::adjustTimer},
      {"levelFailCount", GameConstants::levelFailCount},
  };
}

}  // namespace app
