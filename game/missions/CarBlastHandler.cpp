/*
 * Sets off three explosions in order from one coroutine, each with sound and vibration.
 */
#include "game/missions/CarBlastHandler.h"

#include "game/missions/MissionSound.h"
#include "game/services/Vibration.h"

namespace game {

void CarBlastHandler::Start() {
  StartCoroutine(explodeCars());
}

Routine CarBlastHandler::explodeCars() {
  const float waits[3] = {explosion1Time, explosion2Time, explosion3Time};
  for (size_t i = 0; i < 3; ++i) {
    // Each wait follows the previous car's full second: waits of 2, 1 and 1 give blasts at 2, 4
    // and 6 s.
    co_await WaitForSeconds(waits[i]);
    explosion.at(i)->SetActive(true);
    WithSound([](SoundManager& s) { s.PlayBlastSound(); });
    Vibration::Explosion();
    co_await WaitForSeconds(0.5f);
    cars.at(i)->SetActive(false);
    burnedCars.at(i)->SetActive(true);
    co_await WaitForSeconds(0.5f);
  }
}

}  // namespace game
