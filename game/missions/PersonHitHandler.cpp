/*
 * Plays the street accident as one coroutine: the person walks, is hit and stumbles, then gives
 * way to the injured one to be rescued.
 */
#include "game/missions/PersonHitHandler.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/motion/PathMover.h"
#include "game/missions/MissionSound.h"

namespace game {

void PersonHitHandler::Awake() {
  // Kept out of the scene until the coroutine's last step brings it back.
  trafficCar->SetActive(false);
}

void PersonHitHandler::Start() {
  // Both are fetched before the coroutine starts, since it uses them without a check.
  walkingPersonMovement = walkingPerson->GetComponent<PathMover>();
  walk = walkingPerson->GetComponent<Animator>();
  StartCoroutine(PersonHit());
}

Routine PersonHitHandler::PersonHit() {
  WithSound([](SoundManager& s) { s.SetCutScene4(true); });
  if (walkingDelay > 0) co_await WaitForSeconds(walkingDelay);
  walkingPersonMovement->StartMoving();
  co_await WaitForSeconds(hitDelay);
  walkingPersonMovement->Stop();
  WithSound([](SoundManager& s) { s.PlayOuchSound(); });
  walk->SetBool("Stumble", true);
  for (Animation* wheel : wheelAnims) wheel->Stop();
  // Leaves the stumble on camera before the swap.
  co_await WaitForSeconds(6.0f);
  cutSceneCam->SetActive(false);
  pickingSpot->SetActive(true);
  realInjuredPerson->SetActive(true);
  walkingPerson->SetActive(false);
  WithSound([](SoundManager& s) { s.SetCutScene4(false); });
  ShowLevelObjective.Raise();
  trafficCar->SetActive(true);
}

}  // namespace game
