#include "game/flow/GameManager.h"

#include "game/menus/DailyRewardManager.h"
#include "game/menus/SoundManager.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/GameConstants.h"

namespace game {

void GameManager::Awake() {
  RegisterOperation("OnClaimReward", [this] { OnClaimReward(); });
  DailyRewardManager::OnClaimReward.Add({this, &GameManager::OnClaimReward});
}

void GameManager::OnDestroy() {
  DailyRewardManager::OnClaimReward.Remove({this, &GameManager::OnClaimReward});
}

void GameManager::Start() {
  if (GameConstants::TakeToSs)
    SetLevelSelection();
  else if (!GameConstants::PlayLevel || GameConstants::takeToMm)
    SetMm();
  else
    SetGame();
}

void GameManager::SetLevelSelection() {
  GameConstants::PlayLevel = false;
  SoundManager::instance->SetSelectionScreenMusic(true);
  GameConstants::TakeToSs = false;
  GameConstants::takeToMm = false;
  for (GameObject* o : ssDetails) o->SetActive(true);
}

void GameManager::SetMm() {
  CustomAnalytics::logDesignEvent("Back_To_MainMenu");
  GameConstants::takeToMm = false;
  mainMenu->SetActive(true);
}

void GameManager::SetGame() {
  GameConstants::PlayLevel = false;
  for (GameObject* o :
       {Environment, levelHandler, mainCam, npcManager, gpUiManager, gpManager, character})
    o->SetActive(true);
}

void GameManager::OnClaimReward() {
  dailyAwardDialogue->SetActive(true);
}

}  // namespace game
