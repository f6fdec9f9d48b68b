/*
 * Reads language files into a key-to-text table laid over English, then answers look-ups from it;
 * the first look-up loads the language if nothing has. Use builds the new table aside and installs
 * it only when the files read well, so a failure leaves the previous texts in place. A reverse
 * table from text to key outlives a switch, so that text already shown can be translated again.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  bool loaded = false;
  std::string language = "en";
  int generation = 0;
  Table texts;                                  // the current language over English
  Table keyOfText;                              // every text read so far -> its key
  std::set<std::string, std::less<>> reported;  // missing keys already logged
};

State& S() {
  static State s;
  return s;
}

std::string PathOf(const std::string& language) {
  return ContentLocation::DataFile("strings/" + language + ".json").string();
}

// Adds the file's texts to `out`; the problem, file named, or empty.
std::string Read(const std::string& path, Table& out) {
  std::ifstream in(path);
  if (!in) return path + ": cannot be read";
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return path + ": is not valid JSON";
  if (!doc.is_object()) return path + ": is not an object of key -> text";
  // Checked in full before the first write below, so a file with one bad entry adds nothing to the
  // table.
  for (const auto& [key, text] : doc.items())
    if (!text.is_string()) return path + ": the text of \"" + key + "\" is not a string";
  for (const auto& [key, text] : doc.items()) out[key] = text.get<std::string>();
  return {};
}

}  // namespace

std::string Strings::Use(const std::string& language) {
  State& s = S();
  Table texts;
  std::string error = Read(PathOf("en"), texts);
  if (error.empty() && language != "en") error = Read(PathOf(language), texts);
  // Set even when reading failed, or each look-up would read the files and log the error again.
  s.loaded = true;
  s.reported.clear();
  if (!error.empty()) {
    Log::Error(error);
    return error;
  }
  s.language = language;
  // References handed out by Get point into the old table and end here.
  s.texts = std::move(texts);
  // Texts of languages read before stay findable (they may be on screen) while their keys
  // are texts still: a different folder of strings (tests) brings its own.
  std::erase_if(s.keyOfText, [&](const auto& entry) { return !s.texts.count(entry.second); });
  // emplace keeps an existing entry: when two keys share one text, the text still leads to the key
  // found first.
  for (const auto& [key, text] : s.texts) s.keyOfText.emplace(text, key);
  ++s.generation;
  return {};
}

int Strings::generation() {
  return S().generation;
}

const std::string* Strings::KeyOf(std::string_view text) {
  State& s = S();
  if (!s.loaded) Use(s.language);
  auto it = s.keyOfText.find(text);
  return it == s.keyOfText.end() ? nullptr : &it->second;
}

const std::string& Strings::InLanguage(const std::string& text) {
  const std::string* key = KeyOf(text);
  // The fallback returns the argument by reference, so the string passed in must outlive the
  // result.
  return key ? Get(*key) : text;
}

std::vector<std::string> Strings::Available() {
  std::vector<std::string> languages;
  std::error_code error;
  const std::filesystem::path folder = ContentLocation::DataFile("strings");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") languages.push_back(entry.path().stem().string());
  // When exactly one side is "en" it goes first, otherwise names decide: es, en, de becomes en,
  // de, es.
  std::sort(languages.begin(), languages.end(), [](const std::string& a, const std::string& b) {
    return (a == "en") != (b == "en") ? a == "en" : a < b;
  });
  return languages;
}

std::string Strings::OfLocale(const std::vector<std::string>& available) {
  // The first variable that is set and not empty decides alone: with LANGUAGE=fr and LANG=es the
  // answer is "en" if fr is not available.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value)
      return OfLocale(value, available);
  return "en";
}

std::string Strings::OfLocale(std::string_view locale, const std::vector<std::string>& available) {
  // "es_ES.UTF-8@euro", or a LANGUAGE list "es:en": the language is what comes before the
  // first of _ . @ : of the first entry.
  const std::string language(locale.substr(0, locale.find_first_of("_.@:")));
  if (std::find(available.begin(), available.end(), language) != available.end()) return language;
  return "en";
}

const std::string& Strings::language() {
  return S().language;
}

const std::string& Strings::Get(std::string_view key) {
  State& s = S();
  if (!s.loaded) Use(s.language);
  if (auto it = s.texts.find(key); it != s.texts.end()) return it->second;
  // The set's copy of the key has a stable address, so it can be returned by reference until the
  // next Use clears the set; a repeat finds it there and is not logged.
  auto [at, added] = s.reported.emplace(key);
  if (added) Log::Error("No text for \"" + *at + "\" in " + PathOf(s.language));
  return *at;
}

bool Strings::Has(std::string_view key) {
  State& s = S();
  if (!s.loaded) Use(s.language);
  return s.texts.count(key) > 0;
}

std::string Strings::Format(
    std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> values) {
  std::string text = Get(key);
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search resumes behind the inserted value, so a value that holds its own mark is not
    // expanded again. With "WAVE {wave}" and "12" the mark is at 5 and the search goes on at 7.
    for (size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

std::string Strings::Check(const std::string& path) {
  Table ignored;
  return Read(path, ignored);
}

std::vector<std::string> Strings::CheckAgainstEnglish(const std::string& language) {
  Table english, other;
  // A file that cannot be used is reported alone, as comparing against its empty table would list
  // every key of the other.
  for (auto [name, table] : {std::pair{"en", &english}, std::pair{language.c_str(), &other}})
    if (std::string error = Read(PathOf(name), *table); !error.empty()) return {error};
  std::vector<std::string> problems;
  for (const auto& [key, text] : english)
    if (!other.count(key)) problems.push_back(PathOf(language) + ": no text for \"" + key + "\"");
  for (const auto& [key, text] : other)
    if (!english.count(key))
      problems.push_back(PathOf(language) + ": \"" + key + "\" is not a text of " + PathOf("en"));
  return problems;
}

}  // namespace engine
