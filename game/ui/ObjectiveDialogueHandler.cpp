#include "game/ui/ObjectiveDialogueHandler.h"

#include "game/menus/SoundManager.h"

namespace game {

void ObjectiveDialogueHandler::Start() {
  SoundManager::instance->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::SetObjectiveText(const std::string& text) {
  objectiveText = text;
  objectiveTextField->text = text;
}

void ObjectiveDialogueHandler::OkButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  Time::SetTimeScale(1);
  ShowControls.Raise(&gameObject());
}

}  // namespace game
