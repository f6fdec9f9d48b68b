/*
 * Runs the main menu by switching whole screens and dialogs on and off, with the click sound on
 * most buttons. Start decides on the rating reminder from two saved preferences and begins the
 * menu music. Update answers the back key and relies on a short coroutine to accept it again. Play
 * hands over to level selection and turns the menu itself off last.
 */
#include "game/menus/MainMenuHandler.h"

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/BackKey.h"
#include "game/menus/SoundManager.h"
#include "game/menus/WebPages.h"
#include "game/services/AdsUtility.h"

namespace game {

void MainMenuHandler::Start() {
  // The counter reads 1 on the first start, so the reminder shows when it reads 3, 6, 9 and so on,
  // unless the rate-us flag is set.
  if (Prefs::GetInt(RateUsKey, 0) == 0 && Prefs::GetInt(RateItKey, 1) % 3 == 0)
    rateUsDialogue->SetActive(true);
  Prefs::SetInt(RateItKey, Prefs::GetInt(RateItKey, 1) + 1);
  SoundManager::instance->SetMainMenuMusic(true);
}

void MainMenuHandler::Update() {
  // A dialog or panel over the menu answers the key with its own button.
  if (Input::GetKey("Escape") && !once && !BackKeyRouter::Taken()) {
    // GetKey stays true while the key is held, so without this flag each frame would handle it
    // again.
    once = true;
    if (leaderBoard && leaderBoard->activeSelf())
      leaderBoard->SetActive(false);
    else if (achievements && achievements->activeSelf())
      achievements->SetActive(false);
    else
      AdsUtility::showExitAd();
    StartCoroutine(ClearOnce());
  }
}

Routine MainMenuHandler::ClearOnce() {
  co_await WaitForSeconds(1);
  once = false;
}

void MainMenuHandler::PlayButtonClicked() {
  SoundManager* sound = SoundManager::instance;
  sound->PlayButtonClickSound();
  sound->SetMainMenuMusic(false);
  sound->SetSelectionScreenMusic(true);
  // Play from here asks for the mode; every other way into level selection shows the cards.
  modeSelection->SetActive(true);
  // The mode panel is already up at this point, so level selection finds it showing when it
  // becomes active.
  levelSelection->SetActive(true);
  levelSelectionCam->SetActive(true);
  gameObject().SetActive(false);
}

void MainMenuHandler::SettingsClicked() {
  SoundManager::instance->PlayButtonClickSound();
  settingsDialogue->SetActive(true);
}

void MainMenuHandler::AboutUsClicked() {
  SoundManager::instance->PlayButtonClickSound();
}
void MainMenuHandler::ShowLeaderBoard() {
  SoundManager::instance->PlayButtonClickSound();
  if (leaderBoard) leaderBoard->SetActive(true);
}
void MainMenuHandler::ShowAcheivements() {
  SoundManager::instance->PlayButtonClickSound();
  if (achievements) achievements->SetActive(true);
}
void MainMenuHandler::MoreGames() {
  WebPages::Open("/makerStorePage");
}

}  // namespace game
