#include "engine/core/Strings.h"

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
  Table texts;                                  // the current language over English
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
  s.loaded = true;
  s.reported.clear();
  if (!error.empty()) {
    Log::Error(error);
    return error;
  }
  s.language = language;
  s.texts = std::move(texts);
  return {};
}

const std::string& Strings::language() {
  return S().language;
}

const std::string& Strings::Get(std::string_view key) {
  State& s = S();
  if (!s.loaded) Use(s.language);
  if (auto it = s.texts.find(key); it != s.texts.end()) return it->second;
  auto [at, added] = s.reported.emplace(key);
  if (added) Log::Error("No text for \"" + *at + "\" in " + PathOf(s.language));
  return *at;
}

std::string Strings::Check(const std::string& path) {
  Table ignored;
  return Read(path, ignored);
}

}  // namespace engine
