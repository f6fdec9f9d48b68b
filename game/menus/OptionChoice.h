#pragma once
// One option's values side by side as buttons (LOW MEDIUM HIGH, OFF ON): the chosen one is lit
// in the chosen colours, the others in the other colours. A click on one chooses it and tells
// `onChosen`; Show() only marks the value (the current one, when the page opens).
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/Prelude.h"

namespace game {

class OptionChoice : public Component {
 public:
  std::vector<Button*> buttons;
  Color chosenTop{1, 1, 1, 1}, chosenBottom{1, 1, 1, 1};
  Color otherTop{0.5f, 0.5f, 0.5f, 1}, otherBottom{0.5f, 0.5f, 0.5f, 1};
  UiEvent<int> onChosen;

  int chosen() const { return chosen_; }
  void Show(int index);
  void Choose(int index);

 private:
  int chosen_ = -1;
};

}  // namespace game
