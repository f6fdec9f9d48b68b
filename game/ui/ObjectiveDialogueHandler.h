#pragma once
// The objective dialog that opens every mission: shows the level's objective and, on OK, hands
// control back to the player by raising ShowControls with the dialog's own object.
#include <string>

#include "engine/ui/Text.h"
#include "game/Prelude.h"

namespace game {

class ObjectiveDialogueHandler : public Component {
 public:
  using ShowGamePlayControls = Delegate<GameObject*>;  // dialogueReference
  static inline Event<ShowGamePlayControls> ShowControls;

  std::string objectiveText;
  Text* objectiveTextField = nullptr;

  void Start() override;  // the dialog-box sound, once per scene

  void SetObjectiveText(const std::string& text);
  void OkButtonClicked();
};

}  // namespace game
