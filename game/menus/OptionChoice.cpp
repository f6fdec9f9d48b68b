/*
 * Lights one button of a row and reports clicks: Choose ignores an index outside the row, while
 * Show takes it as given and then leaves every button unlit.
 */
#include "game/menus/OptionChoice.h"

#include "engine/ui/Image.h"

namespace game {

void OptionChoice::Show(int index) {
  chosen_ = index;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Image* image = buttons[i]->GetComponent<Image>();
    if (!image) continue;
    const bool on = static_cast<int>(i) == index;
    image->color = on ? chosenTop : otherTop;
    image->gradientBottom = on ? chosenBottom : otherBottom;
  }
}

void OptionChoice::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  Show(index);
  onChosen.Invoke(index);
}

}  // namespace game
