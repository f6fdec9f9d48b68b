// Every text the code asks for by key is in the English file, the file holds no text nothing asks
// for, and every other language has exactly English's keys and placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "game/services/AwardRules.h"

namespace {
namespace fs = std::filesystem;
const fs::path kRoot = MR_SOURCE_DIR;

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json Texts(const std::string& language) {
  const fs::path file = kRoot / "content/data/strings" / (language + ".json");
  EXPECT_EQ(engine::Strings::Check(file.string()), "");
  return nlohmann::json::parse(Slurp(file), nullptr, false);
}

// The sources of every layer and the shipped data, which names keys too (a level's briefing).
std::vector<std::string> Sources() {
  std::vector<std::string> sources;
  for (const char* layer : {"engine", "game", "content", "app"})
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / layer)) {
      const std::string ext = entry.path().extension().string();
      const bool strings = entry.path().parent_path().filename() == "strings";
      // Adjacent literals ("a " "b") joined, as the compiler reads them.
      static const std::regex adjacent(R"re("\s+")re");
      if (ext == ".cpp" || ext == ".h" || (ext == ".json" && !strings))
        sources.push_back(std::regex_replace(Slurp(entry.path()), adjacent, ""));
    }
  return sources;
}

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex mark(R"(\{[a-z]+\})");
  std::set<std::string> found;
  for (std::sregex_iterator m(text.begin(), text.end(), mark), end; m != end; ++m)
    found.insert(m->str());
  return found;
}

TEST(TextKeys, EveryKeyAskedForIsInTheEnglishFileAndEveryTextThereIsAskedFor) {
  const nlohmann::json english = Texts("en");
  ASSERT_TRUE(english.is_object());
  std::set<std::string> groups;  // "hud" of "hud.fire"
  for (const auto& [key, text] : english.items()) groups.insert(key.substr(0, key.find('.')));

  // Asked for: a literal that reads "group.name" for a group of the file (keys are passed around
  // in tables as often as to Strings::Get), or, for the engine's notices, the English text itself.
  const std::regex literal(R"re("([a-z][A-Za-z]*)\.([A-Za-z0-9]+)")re");
  std::set<std::string> asked;
  const std::vector<std::string> sources = Sources();
  for (const std::string& source : sources)
    for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m)
      if (groups.count((*m)[1].str())) asked.insert((*m)[1].str() + "." + (*m)[2].str());
  ASSERT_FALSE(asked.empty());
  // The award screens form their keys from the award table.
  for (const game::AwardRule& rule : game::AwardRules::All()) {
    asked.insert("awards." + std::string(rule.id));
    asked.insert("awards." + std::string(rule.id) + ".how");
  }

  for (const std::string& key : asked)
    EXPECT_TRUE(english.contains(key)) << "no English text for " << key;
  for (const auto& [key, text] : english.items()) {
    const std::string& english = text.get<std::string>();
    EXPECT_FALSE(english.empty()) << key;
    bool quoted = false;
    for (const std::string& source : sources)
      quoted = quoted || source.find(nlohmann::json(english).dump()) != std::string::npos;
    EXPECT_TRUE(asked.count(key) || quoted) << key << " is in the file but no code asks for it";
  }
}

TEST(TextKeys, EveryLanguageHasEnglishKeysAndPlaceholdersAndTextsThatReadAlikeStayAlike) {
  const std::vector<std::string> languages = engine::Strings::Available();
  ASSERT_GE(languages.size(), 2u) << "English and at least one translation";
  std::map<std::string, nlohmann::json> files;
  for (const std::string& language : languages) files[language] = Texts(language);
  const nlohmann::json& english = files["en"];
  // A text on screen is shown again in a new language by what it reads, so keys that read alike
  // in one language must read alike in every language.
  std::map<std::string, std::set<std::string>> keysOf;  // text in any language -> keys
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    EXPECT_EQ(engine::Strings::CheckAgainstEnglish(language), std::vector<std::string>{});
    for (const auto& [key, text] : files[language].items()) {
      if (!english.contains(key)) continue;
      EXPECT_FALSE(text.get<std::string>().empty()) << key;
      EXPECT_EQ(Placeholders(text.get<std::string>()),
                Placeholders(english[key].get<std::string>()))
          << key;
      keysOf[text.get<std::string>()].insert(key);
    }
  }
  for (const auto& [text, keys] : keysOf)
    for (const std::string& language : languages)
      for (const std::string& key : keys)
        EXPECT_EQ(files[language].value(key, ""), files[language].value(*keys.begin(), ""))
            << language << ": " << key << " and " << *keys.begin() << " both read \"" << text
            << "\" somewhere";
}

}  // namespace
