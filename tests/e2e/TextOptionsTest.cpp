// The language and the text size through the binary: the first start follows the system's locale
// and saves it, a later start keeps what was saved whatever the locale, and the settings' second
// page switches both at once (the page itself included) and the next start holds them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptDumps.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kPage = "Canvas/MainMenu/OptionsPanel/Window/";

struct TextOptions : testing_support::OfflineDataFolder {
  // Runs `script` on this test's data folder with `env` added; returns the script's dumps.
  std::vector<json> Run(const std::string& script, const std::vector<std::string>& env = {}) {
    return testing_support::RunForDumps(dir, script, {}, env);
  }
};

// The consent and the first daily award answered, the main menu shown.
const char* const kToMenu =
    "wait 1.5\n"
    "click *ConsentPanel/*AcceptButton\nwait 0.2\n"
    "click Canvas/DailyAwardDialogue/Window/Claim\nwait 0.2\n";

TEST_F(TextOptions, TheFirstStartFollowsTheLocaleAndSavesItThenTheSavedLanguageHolds) {
  const struct {
    std::vector<std::string> env;
    const char* language;
    const char* play;
  } cases[] = {
      {{}, "en", "PLAY"},
      {{"LANG=es_ES.UTF-8"}, "es", "JUGAR"},
      {{"LANGUAGE=es:en", "LANG=en_GB.UTF-8"}, "es", "JUGAR"},
      {{"LC_ALL=fr_FR.UTF-8", "LANG=es_ES.UTF-8"}, "en", "PLAY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env.empty() ? "no locale" : c.env.front());
    fs::remove_all(dir / "data" / "store");
    for (const auto& entry : fs::directory_iterator(dir / "data"))
      if (entry.path().filename() != "services.json") fs::remove_all(entry.path());
    auto dumps = Run(std::string(kToMenu) + "dump\n", c.env);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["language"], c.language);
    EXPECT_EQ(dumps[0]["prefs"]["language"], c.language);
    EXPECT_EQ(dumps[0]["texts"]["Canvas/MainMenu/Play/Text"], c.play);
  }
  // The last start saved English; a Spanish locale now changes nothing.
  auto dumps = Run("wait 0.5\ndump\n", {"LANG=es_ES.UTF-8"});
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["language"], "en");
  EXPECT_EQ(dumps[0]["texts"]["Canvas/MainMenu/Play/Text"], "PLAY");
}

TEST_F(TextOptions, TheSettingsPageSwitchesLanguageAndTextSizeAtOnceAndTheNextStartHoldsThem) {
  auto dumps = Run(std::string(kToMenu) +
                   "click Canvas/MainMenu/Settings\nwait 0.2\n"
                   "click Canvas/MainMenu/SettingsPanel/Window/More\nwait 0.2\ndump\n"
                   "click " +
                   kPage +
                   "Language/Spanish\nwait 0.1\n"
                   "click " +
                   kPage +
                   "TextSize/Large\nwait 0.1\ndump\n"
                   "click " +
                   kPage + "Back\nwait 0.2\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["language"], "en");
  EXPECT_EQ(dumps[0]["textScale"], 1);
  EXPECT_EQ(dumps[0]["texts"][kPage + "LanguageLabel"], "LANGUAGE");
  EXPECT_EQ(dumps[0]["texts"][kPage + "Title"], "SETTINGS");

  const json& set = dumps[1];
  EXPECT_EQ(set["language"], "es");
  EXPECT_EQ(set["prefs"]["language"], "es");
  EXPECT_EQ(set["prefs"]["textSize"], 1);
  EXPECT_GT(set["textScale"].get<double>(), 1);
  EXPECT_EQ(set["texts"][kPage + "LanguageLabel"], "IDIOMA") << "the page that is open";
  EXPECT_EQ(set["texts"][kPage + "Title"], "AJUSTES");
  EXPECT_EQ(set["texts"][kPage + "Language/English/Text"], "ENGLISH")
      << "each language keeps its own name";
  EXPECT_EQ(set["texts"][kPage + "TextSize/Large/Text"], "GRANDE");
  EXPECT_EQ(dumps[2]["texts"]["Canvas/MainMenu/SettingsPanel/Window/More/Text"], "MÁS AJUSTES")
      << "a page built before the change";

  dumps = Run("wait 0.5\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["language"], "es");
  EXPECT_GT(dumps[0]["textScale"].get<double>(), 1);
  EXPECT_EQ(dumps[0]["texts"]["Canvas/MainMenu/Play/Text"], "JUGAR");
}

}  // namespace
