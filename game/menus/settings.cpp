/*
 * Passes slider moves and button presses on to the sound manager, the preferences and the scene
 * loader. It uses `SoundManager::instance` unchecked, so the sound manager must be awake before
 * this panel starts.
 */
#include "game/menus/settings.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/SoundManager.h"
#include "game/menus/WebPages.h"

namespace game {

void settings::Start() {
  // Set without notifying, so that showing a volume does not count as the player changing it.
  musicSlider->SetValueWithoutNotify(SoundManager::instance->musicValue);
  soundSlider->SetValueWithoutNotify(SoundManager::instance->soundValue);
}

void settings::MusicSliderValueChanged() {
  SoundManager::instance->musicValueChanged(musicSlider->value());
}
void settings::SoundSliderValueChanged() {
  SoundManager::instance->soundValueChanged(soundSlider->value());
}

void settings::MoreClicked() {
  SoundManager::instance->PlayButtonClickSound();
  optionsPage->SetActive(true);
  gameObject().SetActive(false);
}

void settings::RateUsClicked() {
  SoundManager::instance->PlayButtonClickSound();
  // Recorded before the page opens, whether or not an address is set.
  Prefs::SetInt(MainMenuHandler::RateUsKey, 1);
  WebPages::Open("/storePage");
}

void settings::BackButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  SceneManager::LoadScene("GamePlay");
}

}  // namespace game
