/*
 * The lessons form a chain of coroutines and outside calls: a routine shows a lesson and ends, and
 * reaching a marked point or pressing the fly button starts the next. Texts 0 to 6 follow that
 * order. isFlying tells the two presses of the same button apart, and the lesson panel, joystick
 * and hints are shared by the steps, so each step must clear what the one before it left on.
 */
#include "game/missions/TutorialHandler.h"

#include "engine/core/Strings.h"
#include "engine/ui/Joystick.h"
#include "game/missions/MissionSound.h"
#include "game/missions/ScreenFade.h"

namespace game {

void TutorialHandler::Start() {
  WithSound([](SoundManager& s) { s.SetGp(true); });
  StartCoroutine(StartTutorial());
}

Routine TutorialHandler::Fade() {
  co_await FadeToBlack(blackImage, &temp, fadeAmount, fadeDelay);
  co_await WaitForSeconds(0.5f);
  // The move happens midway through a dark second, half a second after the fade ends and half a
  // second before the picture returns.
  ResetPosition();
  co_await WaitForSeconds(0.5f);
  co_await FadeFromBlack(blackImage, &temp, fadeAmount, fadeDelay);
}

Routine TutorialHandler::StartTutorial() {
  co_await Fade();
  JoyStickTutorial(true);
}

Routine TutorialHandler::FadeInOut() {
  co_await Fade();
  co_await TouchPadTutorial();
}

void TutorialHandler::ResetPosition() {
  myPlayer->SetPositionAndRotation(StartPosition->position(), StartPosition->rotation());
}

void TutorialHandler::ShowText(int index) {
  // at() throws when the text list is shorter than the lesson asked for, instead of reading past
  // its end.
  tutorialTextField->text = tutorialTexts.at(static_cast<size_t>(index));
}

void TutorialHandler::ReleaseJoystick() {
  if (auto* stick = joyStickButton->GetComponentInChildren<Joystick>(true)) stick->Release();
}

void TutorialHandler::JoyStickTutorial(bool check) {
  tutorialHeading->SetActive(check);
  joyStickButton->SetActive(check);
  ShowText(0);
}

// The joystick stays hidden from here through the touch-pad lesson; PointerToFlyHandler shows it
// again 6 s after take-off.
void TutorialHandler::JoyStickTutorialEnd() {
  playerPoint->SetActive(false);
  JoyStickTutorial(false);
  ReleaseJoystick();
  DisableJoyStick.Raise();
  StartCoroutine(FadeInOut());
}

Routine TutorialHandler::TouchPadTutorial() {
  tutorialHeading->SetActive(true);
  ShowText(1);
  for (GameObject* hint : touchDetails) hint->SetActive(true);
  co_await WaitForSeconds(6.0f);
  for (GameObject* hint : touchDetails) hint->SetActive(false);
  ShowText(2);
  // The button appears only once the hints are gone, so the first press cannot overlap the 6 s
  // touch-pad lesson.
  FlyButton->SetActive(true);
}

void TutorialHandler::FlyButtonClicked() {
  if (!isFlying) {
    FlyButton->SetActive(false);
    isFlying = true;
    ShowText(3);
    // This hint has no timer of its own and stays on until FinalPointReached hides the whole list.
    touchDetails.at(0)->SetActive(true);
    pointerToFly->SetActive(true);
    StartCoroutine(PointerToFlyHandler());
  } else {
    FlyButton->SetActive(false);
    tutorialHeading->SetActive(false);
    StartCoroutine(CompleteLevel());
  }
}

// Counted from the first press: the pointer gives way to the joystick at 6 s, and the map and
// second point appear at 12 s, so the flight cannot be finished before then.
Routine TutorialHandler::PointerToFlyHandler() {
  co_await WaitForSeconds(6.0f);
  ShowText(4);
  pointerToFly->SetActive(false);
  joyStickButton->SetActive(true);
  co_await WaitForSeconds(6.0f);
  ShowText(5);
  mapData->SetActive(true);
  secondPosition->SetActive(true);
}

void TutorialHandler::FinalPointReached() {
  mapData->SetActive(false);
  for (GameObject* hint : touchDetails) hint->SetActive(false);  // the flight's turning hint
  secondPosition->SetActive(false);
  // This hides the panel and writes lesson 0, so showing the panel and writing lesson 6 must come
  // after it.
  JoyStickTutorial(false);
  ReleaseJoystick();
  DisableJoyStick.Raise();
  tutorialHeading->SetActive(true);
  ShowText(6);
  if (auto* label = FlyButton->GetComponentInChildren<Text>(true))
    label->text = Strings::Get("hud.land");
  FlyButton->SetActive(true);
}

Routine TutorialHandler::CompleteLevel() {
  co_await WaitForSeconds(4.0f);
  LevelCompleteHandler.Raise();
  co_await WaitForSeconds(1.0f);
  gameObject().SetActive(false);
}

}  // namespace game
