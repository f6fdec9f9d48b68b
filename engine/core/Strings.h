#pragma once
// The texts the player reads, by key, from one file per language: strings/<language>.json in the
// shipped data, a flat object of key -> text. The game shows English ("en") until a language
// setting picks another file; a text missing from another language falls back to English.
// Log lines, saved-value keys and event names are not texts and stay in code.
#include <string>
#include <string_view>

namespace engine {

class Strings {
 public:
  // The text for `key` in the current language. A key no file has gives the key itself, logged
  // once, so a missing text is seen on screen rather than hidden.
  static const std::string& Get(std::string_view key);

  // Reads strings/<language>.json (and English beneath it); what is wrong with a file, file
  // named, or empty when it can be used. Get() loads English on first use when nothing was set.
  static std::string Use(const std::string& language);
  static const std::string& language();

  // What is wrong with the strings file at `path` (not JSON, not an object, a text that is not
  // a string), or empty; used by the start-up check.
  static std::string Check(const std::string& path);
};

}  // namespace engine
