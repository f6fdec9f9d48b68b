// Every text the code asks for by key is in the English file, and the file holds no text the
// code no longer asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "game/services/AwardRules.h"

namespace {
namespace fs = std::filesystem;

TEST(TextKeys, EveryKeyAskedForIsInTheEnglishFileAndEveryTextThereIsAskedFor) {
  const fs::path root = MR_SOURCE_DIR;
  const std::regex call(R"re(Strings::Get\("([^"]+)"\))re");
  std::set<std::string> asked;
  for (const char* layer : {"engine", "game", "content", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m)
        asked.insert((*m)[1].str());
    }
  }
  ASSERT_FALSE(asked.empty());
  // The award screens form their keys from the award table.
  for (const game::AwardRule& rule : game::AwardRules::All()) {
    asked.insert("awards." + std::string(rule.id));
    asked.insert("awards." + std::string(rule.id) + ".how");
  }

  const fs::path file = root / "content/data/strings/en.json";
  ASSERT_EQ(engine::Strings::Check(file.string()), "");
  std::ifstream in(file);
  const nlohmann::json texts = nlohmann::json::parse(in);
  for (const std::string& key : asked)
    EXPECT_TRUE(texts.contains(key)) << "no English text for " << key;
  for (const auto& [key, text] : texts.items()) {
    EXPECT_TRUE(asked.count(key)) << key << " is in the file but no code asks for it";
    EXPECT_FALSE(text.get<std::string>().empty()) << key;
  }
}

}  // namespace
