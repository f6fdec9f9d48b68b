/*
 * Links two rows of option buttons to `TextOptions`: enabling the page shows the current choices,
 * and a press plays the click and passes the new choice on.
 */
#include "game/menus/TextSettingsRows.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "game/menus/SoundManager.h"
#include "game/state/TextOptions.h"

namespace game {

void TextSettingsRows::OnEnable() {
  // A language missing from `languages` leaves its row untouched, since no button stands for it.
  const auto at = std::find(languages.begin(), languages.end(), Strings::language());
  if (language && at != languages.end()) language->Show(static_cast<int>(at - languages.begin()));
  if (textSize) textSize->Show(TextOptions::TextSize());
}

void TextSettingsRows::LanguageChosen(int index) {
  if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
  if (index >= 0 && index < static_cast<int>(languages.size()))
    TextOptions::SetLanguage(languages[static_cast<size_t>(index)]);
}

void TextSettingsRows::TextSizeChosen(int size) {
  if (SoundManager::instance) SoundManager::instance->PlayButtonClickSound();
  TextOptions::SetTextSize(size);
}

}  // namespace game
