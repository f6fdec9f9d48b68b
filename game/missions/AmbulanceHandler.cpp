/*
 * Plays the breakdown as one timed coroutine, started once, which ends by swapping the moving
 * ambulance for the parked one.
 */
#include "game/missions/AmbulanceHandler.h"

#include "engine/motion/PathMover.h"
#include "game/missions/MissionSound.h"

namespace game {

void AmbulanceHandler::Start() {
  StartCoroutine(StartAmbulanceScene());
}

Routine AmbulanceHandler::StartAmbulanceScene() {
  WithSound([](SoundManager& s) { s.SetCutScene3(true); });
  co_await WaitForSeconds(5.0f);
  WithSound([](SoundManager& s) { s.SetIgnitionFailureSound(true); });
  // Each 0.4 s wait starts together with its 0.2 s pause, so the ambulance drives briefly between
  // the stutters.
  ambulance->Pause(0.2f);
  co_await WaitForSeconds(0.4f);
  ambulance->Pause(0.2f);
  co_await WaitForSeconds(0.4f);
  ambulance->Stop();
  WithSound([](SoundManager& s) { s.SetIgnitionFailureSound(false); });
  co_await WaitForSeconds(3.0f);
  // No wait separates these swaps, so they appear together.
  cutSceneCam->SetActive(false);
  patient->SetActive(true);
  ambulanceDriver->SetActive(true);
  pickingSpot->SetActive(true);
  dummyAmbulance->SetActive(true);
  ambulance->gameObject().SetActive(false);
  WithSound([](SoundManager& s) { s.SetCutScene3(false); });
  ShowLevelObjective.Raise();
}

}  // namespace game
