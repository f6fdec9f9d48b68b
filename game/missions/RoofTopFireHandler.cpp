/*
 * A single coroutine swaps the staged scene for the playable one after `delay`. The objective is
 * raised last, when the real vehicles, the people and the pick-up point are already active.
 */
#include "game/missions/RoofTopFireHandler.h"

#include "game/missions/MissionSound.h"

namespace game {

void RoofTopFireHandler::Start() {
  StartCoroutine(BuildingOnFire());
}

Routine RoofTopFireHandler::BuildingOnFire() {
  WithSound([](SoundManager& s) { s.SetCutScene3(true); });
  co_await WaitForSeconds(delay);
  cutSceneCam->SetActive(false);
  dummyAmbulance->SetActive(false);
  dummyFireCar->SetActive(false);
  characters->SetActive(true);
  realAmbulance->SetActive(true);
  realFireCar->SetActive(true);
  pickingPoint->SetActive(true);
  WithSound([](SoundManager& s) { s.SetCutScene3(false); });
  ShowLevelObjective.Raise();
}

}  // namespace game
