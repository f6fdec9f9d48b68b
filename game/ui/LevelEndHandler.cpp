/*
 * Each button puts the time scale back to 1 and plays the click, then raises an event or starts a
 * rewarded video. The flags in GameConstants are written before the event, so its listeners see
 * the finished routing.
 */
#include "game/ui/LevelEndHandler.h"

#include "game/menus/SoundManager.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameConstants.h"
#include "game/state/SavedProgress.h"

namespace game {

void LevelEndHandler::NextClicked() {
  GameConstants::TakeToSs = true;
  GameConstants::PlayLevel = true;
  SoundManager::instance->PlayButtonClickSound();
  Time::SetTimeScale(1);
  // The last level has no successor: with 10 levels, 9 becomes 10 and 10 stays 10.
  if (GameConstants::currentLevel != GameConstants::TotalLevels) ++GameConstants::currentLevel;
  // Overrides the two flags set at the top, so this has to come after them.
  if (GameConstants::isWatchVideoLevel) {
    GameConstants::isWatchVideoLevel = false;
    GameConstants::takeToMm = true;
    GameConstants::PlayLevel = false;
    GameConstants::TakeToSs = false;
  }
  OnNextPressed.Raise();
}

void LevelEndHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  OnRestartPressed.Raise();
}

void LevelEndHandler::HomeClicked() {
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  OnRestartPressed.Raise();
}

void LevelEndHandler::WatchVideoClicked() {
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  AdsUtility::showRewardedVideo(this);
}

void LevelEndHandler::RewardedVideoComplete() {
  // Has to run before NextClicked, which moves currentLevel on.
  SavedProgress::UnlockAfterLevelComplete(GameConstants::currentLevel);
  NextClicked();
}

}  // namespace game
