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
  // The field shows the text broken at spaces into lines of at most this many characters
  // (0: one line), as UI texts do not wrap.
  int lineLength = 0;

  void Start() override;  // the dialog-box sound, once per scene
  // While the dialog is open the run state says the objective is being read.
  void OnEnable() override;
  void OnDisable() override;

  void SetObjectiveText(const std::string& text);
  void OkButtonClicked();
};

}  // namespace game
