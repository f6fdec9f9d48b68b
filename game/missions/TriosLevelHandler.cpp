/*
 * Enabling the component runs the opening, which ends with the first pick-up spot open.
 * ShowCriminals later starts the fade that hands over the civilian, and ShowPickingPosition opens
 * the second spot. The two routines share no progress flag, so the stages depend on outside calls
 * arriving in that order.
 */
#include "game/missions/TriosLevelHandler.h"

#include "engine/anim/Animation.h"
#include "engine/motion/PathMover.h"
#include "game/missions/HeistSound.h"
#include "game/missions/ScreenFade.h"

namespace game {

void TriosLevelHandler::OnEnable() {
  StartCoroutine(PoliceStationHandling());
}

void TriosLevelHandler::SetSound(bool check) {
  SwitchHeistSound(heistSound, check);
}

Routine TriosLevelHandler::PoliceStationHandling() {
  SetSound(true);
  realCriminals->SetActive(false);
  dummyCriminals->SetActive(true);
  cutSceneCam->SetActive(true);
  // The three waits add up to delayTime: the later ones take 1.0 s and 1.5 s. At the default 2.5 s
  // this first wait is 0 and the shot comes at once.
  co_await WaitForSeconds(delayTime - 2.5f);
  dummyCivilians->transform().GetChild(0)->gameObject().GetComponent<Animation>()->Play("GotShot");
  co_await WaitForSeconds(1.0f);
  for (int i = 0; i < 2; ++i) {
    GameObject& runner = dummyCriminals->transform().GetChild(i)->gameObject();
    runner.GetComponent<PathMover>()->StartMoving();
    runner.GetComponent<Animation>()->Play("run");
  }
  co_await WaitForSeconds(1.5f);
  cutSceneCam->SetActive(false);
  dummyCriminals->SetActive(false);
  dummyCivilians->SetActive(false);
  pickingPosition1->SetActive(true);
  realCivilian->SetActive(true);
  SetSound(false);
  ShowLevelObjective.Raise();
}

void TriosLevelHandler::ShowCriminals() {
  StartCoroutine(FadeInOutHandler());
  realCivilian2->SetActive(true);
}

void TriosLevelHandler::ShowPickingPosition() {
  pickingPosition2->SetActive(true);
}

Routine TriosLevelHandler::FadeInOutHandler() {
  co_await FadeToBlack(blackImage, &temp, fadeAmount, fadeDelay);
  // Both events are raised between the two fades, while the overlay is dark, so the hand-over is
  // not seen. The second spot's transform is passed here although ShowPickingPosition activates
  // the spot itself.
  OnExitPickingPosition.Raise();
  SetPickUpPosition.Raise(&pickingPosition2->transform());
  co_await WaitForSeconds(1.0f);
  co_await FadeFromBlack(blackImage, &temp, fadeAmount, fadeDelay);
}

}  // namespace game
