#pragma once
// The language and the size of every text the player reads, kept in the saved progress and
// applied to every screen at once: "language" ("en", "es": a shipped strings file) and
// "textSize" (0 normal, 1 large). At first start the language follows the system's locale and
// is saved so.
#include <string>
#include <string_view>

namespace game {

class TextOptions {
 public:
  static constexpr std::string_view languageKey = "language";  // string, from the locale
  static constexpr std::string_view textSizeKey = "textSize";  // int, 0
  static constexpr float largeScale = 1.25f;                   // how much larger "large" is

  // At start: the saved language (the system's at first start, saved then) and text size.
  static void ApplySaved();
  // Puts `language` in use and saves it; a language with no usable file changes nothing.
  static void SetLanguage(const std::string& language);
  static void SetTextSize(int size);  // 0 normal, 1 large; others are taken as normal
  static int TextSize();
};

}  // namespace game
