/*
 * Runs the start of a level as two coroutines begun together on enable: one announces the level,
 * the other waits longer and then chains into arming, switching on and spawning. The flags, texts
 * and start position are copied from the level's LevelModel first, and the later steps work from
 * these copies. Levels numbered above TotalLevels follow the same path but send no pick-up
 * position and no enemy target.
 */
#include "game/gameplay/LevelHandler.h"

#include <string>

#include "game/services/CustomAnalytics.h"
#include "game/state/GameConstants.h"

namespace game {

void LevelHandler::Awake() {
  RegisterRoutine("spawn", [this] { return Spawn(); });
}

void LevelHandler::OnEnable() {
  currentLevel = GameConstants::currentLevel;
  if (currentLevel > GameConstants::TotalLevels) {
    Log::Info("PlayingWarRobots");
    CustomAnalytics::logDesignEvent("RobotWar_LevelStarted");
  } else {
    CustomAnalytics::logLevelStarted(std::to_string(currentLevel));
  }
  // currentLevel is used as the child index as it stands, so the order of the children must match
  // the level numbers and the chosen child needs a LevelModel.
  levelModel = transform().GetChild(currentLevel)->gameObject().GetComponent<LevelModel>();
  startPosition = levelModel->startPosition;
  isShootingLevel = levelModel->isShootingLevel;
  isRescueLevel = levelModel->isRescueLevel;
  isDualLevel = levelModel->isDualLevel;
  objectiveText = levelModel->objectiveText;
  StartCoroutine(AnnounceLevel());
  StartCoroutine(PrepareGame());
}

Routine LevelHandler::AnnounceLevel() {
  co_await WaitForSeconds(2);
  if (SetLevelType.HasSubscribers()) {
    if (isShootingLevel) SetLevelType.Raise(1);
    if (isRescueLevel) SetLevelType.Raise(2);
    if (isDualLevel) SetLevelType.Raise(3);
  }
  if (currentLevel <= GameConstants::TotalLevels) SetPickingPosition();
}

void LevelHandler::SetPickingPosition() {
  // A rescue level returns here without an enemy target. A dual level sends the pick-up position
  // first and then the target, a shooting level the target alone.
  if (isRescueLevel) {
    pickUpPosition = levelModel->pickingPosition;
    SetPickUpPosition.Raise(pickUpPosition);
    return;
  }
  if (!isShootingLevel && !isDualLevel) return;
  criminalsToKill = levelModel->criminalCount;
  if (isDualLevel) {
    pickUpPosition = levelModel->pickingPosition;
    SetPickUpPosition.Raise(pickUpPosition);
  }
  SetEnemiesToKill.Raise(criminalsToKill);
}

Routine LevelHandler::PrepareGame() {
  co_await WaitForSeconds(7);
  StartCoroutine(SetGame());
}

Routine LevelHandler::SetGame() {
  co_await WaitForSeconds(2);
  if (isShootingLevel || isDualLevel) ShowWeaponary.Raise();
  GameObject& level = transform().GetChild(currentLevel)->gameObject();
  levelModel = level.GetComponent<LevelModel>();
  level.SetActive(true);
  // Started by name, which relies on the registration made in Awake.
  StartCoroutine("spawn");
}

Routine LevelHandler::Spawn() {
  co_await WaitForSeconds(2);
  SpawnAtStartPosition();
}

void LevelHandler::SetObjectiveText() {
  SetLevelObjectiveText.Raise(objectiveText);
}

void LevelHandler::SpawnAtStartPosition() {
  SetStartPosition.Raise(startPosition);
}

}  // namespace game
