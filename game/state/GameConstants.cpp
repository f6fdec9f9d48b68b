/*
 * Puts every field of the run state back to its initial value in the header; a field added there
 * needs a line here too.
 */
#include "game/state/GameConstants.h"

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

}  // namespace game
