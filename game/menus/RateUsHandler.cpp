/*
 * Closes the rating dialog on each of its three buttons; two of them first save the flag that
 * MainMenuHandler::Start checks, which stops later reminders.
 */
#include "game/menus/RateUsHandler.h"

#include "engine/prefs/Prefs.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/SoundManager.h"
#include "game/menus/WebPages.h"

namespace game {

void RateUsHandler::RateUsClicked() {
  SoundManager::instance->PlayButtonClickSound();
  Prefs::SetInt(MainMenuHandler::RateUsKey, 1);
  WebPages::Open("/storePage");
  gameObject().SetActive(false);
}

void RateUsHandler::NotNowClicked() {
  SoundManager::instance->PlayButtonClickSound();
  gameObject().SetActive(false);
}

void RateUsHandler::NeverClicked() {
  Prefs::SetInt(MainMenuHandler::RateUsKey, 1);
  SoundManager::instance->PlayButtonClickSound();
  gameObject().SetActive(false);
}

}  // namespace game
