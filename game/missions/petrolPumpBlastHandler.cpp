/*
 * The explosion, its sound, the vibration and the swap to the damaged car all come before the only
 * wait. Afterwards the pick-up spot is active before the scene camera goes off, and the objective
 * is raised last.
 */
#include "game/missions/petrolPumpBlastHandler.h"

#include "game/missions/MissionSound.h"
#include "game/services/Vibration.h"

namespace game {

void petrolPumpBlastHandler::Start() {
  StartCoroutine(BlastHandler());
}

Routine petrolPumpBlastHandler::BlastHandler() {
  WithSound([](SoundManager& s) { s.SetCutScene2(true); });
  explosionParticles->SetActive(true);
  WithSound([](SoundManager& s) { s.PlayBlastSound(); });
  Vibration::Explosion();
  damagedCar->SetActive(true);
  repairedCar->SetActive(false);
  co_await WaitForSeconds(5.0f);
  pickingSpot->SetActive(true);
  cutSceneCam->SetActive(false);
  WithSound([](SoundManager& s) { s.SetCutScene2(false); });
  ShowLevelObjective.Raise();
}

}  // namespace game
