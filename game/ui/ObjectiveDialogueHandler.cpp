/*
 * Breaks the objective into lines for the text field, keeps isReadingObjective in step with the
 * dialog being enabled, and on OK restores the time scale before it raises ShowControls.
 */
#include "game/ui/ObjectiveDialogueHandler.h"

#include <string>

#include "game/menus/SoundManager.h"
#include "game/state/GameConstants.h"

namespace game {

void ObjectiveDialogueHandler::Start() {
  SoundManager::instance->PlayDialogueBoxSound();
}

void ObjectiveDialogueHandler::OnEnable() {
  GameConstants::isReadingObjective = true;
}
void ObjectiveDialogueHandler::OnDisable() {
  GameConstants::isReadingObjective = false;
}

namespace {
std::string Wrapped(const std::string& text, size_t lineLength) {
  if (lineLength == 0) return text;
  std::string out;
  size_t lineStart = 0;
  size_t word = 0;
  while (word < text.size()) {
    size_t end = text.find(' ', word);
    if (end == std::string::npos) end = text.size();
    // The 1 is the space that would join the word to the line. At a limit of 10, "destroy" and
    // "the" need 7 + 1 + 3 = 11, so "the" starts a new line. A word longer than the limit is not
    // split but gets a line of its own.
    if (out.size() > lineStart && out.size() - lineStart + 1 + (end - word) > lineLength) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    out.append(text, word, end - word);
    word = end + 1;
  }
  return out;
}
}  // namespace

void ObjectiveDialogueHandler::SetObjectiveText(const std::string& text) {
  objectiveText = text;
  // A negative lineLength counts as 0; objectiveText keeps the text without the added breaks.
  objectiveTextField->text = Wrapped(text, lineLength > 0 ? static_cast<size_t>(lineLength) : 0);
}

void ObjectiveDialogueHandler::OkButtonClicked() {
  SoundManager::instance->PlayButtonClickSound();
  Time::SetTimeScale(1);
  ShowControls.Raise(&gameObject());
}

}  // namespace game
