/*
 * Runs the crash scene as one coroutine of timed steps, from the first sound to the swap of the
 * cars and the request for the objective.
 */
#include "game/missions/AccidentHandler.h"

#include "engine/motion/PathMover.h"
#include "game/missions/MissionSound.h"

namespace game {

void AccidentHandler::OnEnable() {
  StartCoroutine(startSlowCar());
}

Routine AccidentHandler::startSlowCar() {
  WithSound([](SoundManager& s) {
    s.SetCutScene1(true);
    s.SetCarEngineSound(true);
  });
  co_await WaitForSeconds(timeDelay);
  slowCar->GetComponent<PathMover>()->StartMoving();
  // The crash sound leads the visible impact by half a second: with `timeOfHit` 2, it plays at 1.5
  // s and the particles show at 2.0 s.
  co_await WaitForSeconds(timeOfHit - 0.5f);
  WithSound([](SoundManager& s) {
    s.SetCarEngineSound(false);
    s.PlayCarCrashSound();
  });
  co_await WaitForSeconds(0.5f);
  hitParticle->SetActive(true);
  co_await WaitForSeconds(1.0f);
  cutSceneCam->SetActive(false);
  damagedCar->SetActive(true);
  fastCar->SetActive(false);
  slowCar->SetActive(false);
  dyingPerson->SetActive(true);
  hitParticle->SetActive(false);
  dummySpot->SetActive(true);
  WithSound([](SoundManager& s) { s.SetCutScene1(false); });
  ShowLevelObjective.Raise();
}

}  // namespace game
