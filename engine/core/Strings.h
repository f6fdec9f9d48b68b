#pragma once
// The texts the player reads, by key, from one file per language: strings/<language>.json in the
// shipped data, a flat object of key -> text. The game shows English ("en") until a language
// setting picks another file; a text missing from another language falls back to English.
// Log lines, saved-value keys and event names are not texts and stay in code.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Strings {
 public:
  // The text for `key` in the current language. A key no file has gives the key itself, logged
  // once, so a missing text is seen on screen rather than hidden.
  static const std::string& Get(std::string_view key);
  static bool Has(std::string_view key);  // a text of the current language or of English
  // The text for `key` with each "{name}" in it replaced by its value, as in
  // Format("hud.wave", {{"wave", "3"}}) for "WAVE {wave}".
  static std::string Format(std::string_view key,
                            std::initializer_list<std::pair<std::string_view, std::string>> values);

  // Reads strings/<language>.json (and English beneath it); what is wrong with a file, file
  // named, or empty when it can be used. Get() loads English on first use when nothing was set.
  static std::string Use(const std::string& language);
  static const std::string& language();
  // Counts the languages put in use, so whoever shows texts can tell when to read them again.
  static int generation();
  // The key whose text, in any language read so far, is `text`; null when no key has it. Lets a
  // text already on screen be shown again in the language now in use.
  static const std::string* KeyOf(std::string_view text);
  // `text` as the current language says it when it is a text by key in some language (a notice
  // written in English by code that knows no keys), else `text` itself.
  static const std::string& InLanguage(const std::string& text);

  // The languages shipped (the strings/*.json files), English first, then by name.
  static std::vector<std::string> Available();
  // The language of a locale such as "es_ES.UTF-8" or "es:en" when it is in `available`, else
  // "en". The locale is the first set of LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
  static std::string OfLocale(const std::vector<std::string>& available);
  static std::string OfLocale(std::string_view locale, const std::vector<std::string>& available);

  // What is wrong with the strings file at `path` (not JSON, not an object, a text that is not
  // a string), or empty; used by the start-up check.
  static std::string Check(const std::string& path);
  // What is wrong with the file of `language` beside English: a key English has and it lacks, or
  // one English lacks, each named; empty when both hold the same keys.
  static std::vector<std::string> CheckAgainstEnglish(const std::string& language);
};

}  // namespace engine
