/*
 * Chooses the language and text scale at start and changes them on request, saving the choice in
 * Prefs. ApplySaved first settles on an available language, then goes through SetLanguage, so both
 * ways in share one path for switching and saving.
 */
#include "game/state/TextOptions.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/TextScale.h"

namespace game {
using engine::Prefs;
using engine::Strings;

void TextOptions::ApplySaved() {
  const std::vector<std::string> available = Strings::Available();
  std::string language = Prefs::GetString(languageKey);
  if (std::find(available.begin(), available.end(), language) == available.end()) {
    // An empty value just means none was saved yet, so it isn't logged.
    if (!language.empty()) engine::Log::Info("No texts in language \"" + language + "\": the system's");
    language = Strings::OfLocale(available);
  }
  SetLanguage(language);
  engine::TextScale::Set(Prefs::GetInt(textSizeKey, 0) == 1 ? largeScale : 1);
}

void TextOptions::SetLanguage(const std::string& language) {
  // A non-empty result means the switch failed, and the saved choice stays.
  if (!Strings::Use(language).empty()) return;
  if (Prefs::GetString(languageKey) != language) Prefs::SetString(languageKey, language);
}

void TextOptions::SetTextSize(int size) {
  size = size == 1 ? 1 : 0;
  engine::TextScale::Set(size == 1 ? largeScale : 1);
  // The default -1 matches neither size, so a first choice of normal is saved too.
  if (Prefs::GetInt(textSizeKey, -1) != size) Prefs::SetInt(textSizeKey, size);
}

int TextOptions::TextSize() {
  return engine::TextScale::Get() > 1 ? 1 : 0;
}

}  // namespace game
