/*
 * Routes the scene to one destination at start and keeps a daily award from interrupting play.
 * `playing_` decides whether a claim opens the dialog or is saved, and the menu destinations show
 * a saved one.
 */
#include "game/flow/GameManager.h"

#include "engine/prefs/Prefs.h"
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
  // Must mirror the Add in Awake, or the event would keep a handler bound to a destroyed object.
  DailyRewardManager::OnClaimReward.Remove({this, &GameManager::OnClaimReward});
}

bool GameManager::OpensPlay() {
  return !GameConstants::TakeToSs && GameConstants::PlayLevel && !GameConstants::takeToMm;
}

void GameManager::Start() {
  // TakeToSs wins over the other flags, and takeToMm wins over PlayLevel.
  if (GameConstants::TakeToSs)
    SetLevelSelection();
  else if (!OpensPlay())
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
  ShowHeldDailyAward();
}

void GameManager::SetMm() {
  CustomAnalytics::logDesignEvent("Back_To_MainMenu");
  GameConstants::takeToMm = false;
  mainMenu->SetActive(true);
  ShowHeldDailyAward();
}

void GameManager::SetGame() {
  GameConstants::PlayLevel = false;
  playing_ = true;
  // The list order is the order in which the groups are activated, with the environment and level
  // handler ahead of the HUD and hub.
  for (GameObject* o :
       {Environment, levelHandler, mainCam, npcManager, gpUiManager, gpManager, character})
    o->SetActive(true);
}

void GameManager::OnClaimReward() {
  if (playing_) {
    Log::Info("Daily reward: held until the next menu screen");
    Prefs::SetInt(DailyAwardHeldKey, 1);
    return;
  }
  dailyAwardDialogue->SetActive(true);
}

void GameManager::ShowHeldDailyAward() {
  if (Prefs::GetInt(DailyAwardHeldKey, 0) == 0) return;
  // Cleared as the dialog opens, so one held award is shown once.
  Prefs::SetInt(DailyAwardHeldKey, 0);
  dailyAwardDialogue->SetActive(true);
}

}  // namespace game
