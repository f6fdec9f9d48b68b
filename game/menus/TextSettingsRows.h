#pragma once
// The settings rows for reading: the language (each shipped language named in its own words) and
// the text size (normal, large). Opening the page shows the ones in use; a choice acts at once on
// every screen, this one included, and is saved (see TextOptions).
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/menus/OptionChoice.h"

namespace game {

class TextSettingsRows : public Component {
 public:
  OptionChoice* language = nullptr;  // one button per entry of `languages`
  OptionChoice* textSize = nullptr;  // normal, large
  std::vector<std::string> languages;

  void OnEnable() override;

  void LanguageChosen(int index);
  void TextSizeChosen(int size);
};

}  // namespace game
