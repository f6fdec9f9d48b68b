#include "game/missions/HiestHandler.h"

#include "engine/anim/Animation.h"
#include "game/missions/HeistSound.h"
#include "game/state/GameConstants.h"

namespace game {

void HiestHandler::OnEnable() {
  StartCoroutine(PoliceStationHandling());
}

void HiestHandler::SetSound(bool check) {
  SwitchHeistSound(heistSound, check);
}

void HiestHandler::ShowPickingPosition() {
  pickingPosition->SetActive(true);
}

Routine HiestHandler::PoliceStationHandling() {
  SetSound(true);
  realCriminals->SetActive(false);
  dummyCriminals->SetActive(true);
  cutSceneCam->SetActive(true);
  // The last 2.5 s are split off for the shooting: a `delayTime` of 6 starts the clip at 3.5 s.
  co_await WaitForSeconds(delayTime - 2.5f);
  const int level = GameConstants::currentLevel;
  if (isDualLevel && level != 10 && level != 13) OfficerToDie->Play("GotShot");
  co_await WaitForSeconds(2.5f);
  cutSceneCam->SetActive(false);
  dummyCriminals->SetActive(false);
  realCriminals->SetActive(true);
  SetSound(false);
  ShowLevelObjective.Raise();
  if (isDualLevel) {
    // In level 12 the dummy officers stay in view beside the real ones.
    if (GameConstants::currentLevel != 12) dummyOfficers->SetActive(false);
    realOfficers->SetActive(true);
  }
}

}  // namespace game
