/*
 * Moves the player between the mode panel, the mission cards and the contract cards, then on to
 * robot selection. Both ways of choosing a level, a card click and a rewarded video, write
 * currentLevel and isWatchVideoLevel in GameConstants and end in OpenRobotSelection, which hides
 * this object. Lock state comes from the saved unlock count, read afresh at each use.
 */
#include "game/menus/LevelSelectionScript.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/SoundManager.h"
#include "game/services/AdsUtility.h"
#include "game/state/GameConstants.h"
#include "game/state/MyPlayerPrefs.h"

namespace game {
namespace {
void Click() {
  SoundManager::instance->PlayButtonClickSound();
}
int LevelsUnlocked() {
  return Prefs::GetInt(MyPlayerPrefs::LevelsUnlocked, 0);
}
}  // namespace

void LevelSelectionScript::Start() {
  unlockLevels();
  simpleLevels->SetActive(true);
  // A return here after play (Next) opens on the cards of the mode that was played; the main
  // menu's Play has put the mode panel up instead.
  if (!ModeSelection->activeSelf() && GameConstants::currentLevel > GameConstants::TotalLevels)
    contractLevels->SetActive(true);
}

void LevelSelectionScript::unlockLevels() {
  const auto& cards = levelCards->transform().children();
  for (size_t i = 0; i < cards.size(); ++i) {
    // Card positions count from 0, so a saved count of 2 leaves cards 0 to 2 open and locks card
    // 3. With nothing saved, card 0 alone is open.
    const bool locked = LevelsUnlocked() < static_cast<int>(i);
    const auto& parts = cards[i]->children();
    // The first two children of a card are its lock parts, so their order in the scene matters; a
    // card with fewer is tolerated.
    for (size_t k = 0; k < 2 && k < parts.size(); ++k) parts[k]->gameObject().SetActive(locked);
  }
}

void LevelSelectionScript::Mode_Selection() {
  Click();
  simpleLevels->SetActive(true);
  ModeSelection->SetActive(false);
}

void LevelSelectionScript::backButtonPressedSimplelevels() {
  Click();
  simpleLevels->SetActive(false);
  ModeSelection->SetActive(true);
}

// Pressing only shows the tick; the release below clears it and changes the panels.
void LevelSelectionScript::ContractsButtonDown() {
  tickImage->SetActive(true);
}

void LevelSelectionScript::ContractsButtonUp() {
  Click();
  simpleLevels->SetActive(false);
  contractLevels->SetActive(true);
  tickImage->SetActive(false);
  // The contract panel takes the mode panel's place, so its Back leads to the mission cards.
  ModeSelection->SetActive(false);
}

void LevelSelectionScript::BackToSimpleLevelsPressed() {
  Click();
  simpleLevels->SetActive(true);
  contractLevels->SetActive(false);
}

void LevelSelectionScript::backButtonPressed() {
  Click();
  SceneManager::LoadScene("GamePlay");
}

void LevelSelectionScript::LockClicked() {
  Click();
}

void LevelSelectionScript::LevelCardClicked(int levelNumber) {
  levelNo = levelNumber;
  Click();
  // A locked mission stops here with currentLevel unchanged. The unlock count applies only up to
  // TotalLevels, so higher levels pass whatever it is.
  if (LevelsUnlocked() < levelNo && levelNumber <= GameConstants::TotalLevels) return;
  GameConstants::isWatchVideoLevel = false;
  GameConstants::currentLevel = levelNo;
  Log::Info("level card clicked");
  OpenRobotSelection();
}

void LevelSelectionScript::watchVideoToPlay(int value) {
  Click();
  // Remembered for startWatchVideoLevel, which runs once the video is complete. currentLevel is
  // not written until then, so a video that never completes leaves the earlier choice in place.
  levelNo = value;
  AdsUtility::showRewardedVideo(this);
}

void LevelSelectionScript::RewardedVideoComplete() {
  startWatchVideoLevel();
}

void LevelSelectionScript::startWatchVideoLevel() {
  GameConstants::isWatchVideoLevel = true;
  GameConstants::currentLevel = levelNo;
  OpenRobotSelection();
}

void LevelSelectionScript::OpenRobotSelection() {
  robotSelection->SetActive(true);
  levelSelectionCam->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace game
