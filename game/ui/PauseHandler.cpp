/*
 * Resume closes the dialog in place, while Home and Restart raise the same event and differ only
 * in PlayLevel, which Restart sets before raising so that listeners already see it.
 */
#include "game/ui/PauseHandler.h"

#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"

namespace game {

void PauseHandler::ResumeClicked() {
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  gameObject().SetActive(false);
  ShowGameControls.Raise(&gameObject());
}

void PauseHandler::HomeClicked() {
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  OnRestartPressed.Raise();
}

void PauseHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  Time::SetTimeScale(1);
  SoundManager::instance->PlayButtonClickSound();
  OnRestartPressed.Raise();
}

}  // namespace game
