// The texts by key: one file per language over English, a missing text shown as its key and
// logged once, and a broken file reported with its name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/ContentFinder.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "tests/support/TempDir.h"

namespace {
using engine::ContentLocation;
using engine::LogCapture;
using engine::Strings;
namespace fs = std::filesystem;

// The folders come first because an ofstream does not create them. The stream is a temporary, so
// it is closed and the text written out before the function returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Points the shipped data at a folder of the test's own for as long as it lives.
struct OwnData {
  // Members are initialised in the order they are declared, so the folder exists and the former
  // locations are saved before the constructor switches to the new ones.
  testing_support::TempDir dir;
  engine::ContentDirs before = ContentLocation::Current();
  OwnData() { ContentLocation::Use({dir / "data", dir / "fonts", "test"}); }
  // The locations go back first, so that English is loaded from the restored folder. The texts are
  // shared by the tests, and what one test leaves loaded the next would see. The temporary folder
  // is still there while this runs, as members are destroyed after the body.
  ~OwnData() {
    ContentLocation::Use(before);
    Strings::Use("en");
  }
};

TEST(Strings, ALanguageFallsBackToEnglishAndAMissingTextShowsItsKeyLoggedOnce) {
  OwnData data;
  Write(data.dir / "data/strings/en.json", R"({"menu.play": "PLAY", "menu.back": "BACK"})");
  Write(data.dir / "data/strings/es.json", R"({"menu.play": "JUGAR"})");
  // Use returns its error as text, so an empty string means that the language was loaded.
  ASSERT_EQ(Strings::Use("es"), "");
  EXPECT_EQ(Strings::language(), "es");
  EXPECT_EQ(Strings::Get("menu.play"), "JUGAR");
  EXPECT_EQ(Strings::Get("menu.back"), "BACK") << "not translated yet: the English text";

  LogCapture log;
  // Asked for twice so that the count below can tell one log line per key from one per lookup.
  EXPECT_EQ(Strings::Get("menu.gone"), "menu.gone");
  EXPECT_EQ(Strings::Get("menu.gone"), "menu.gone");
  EXPECT_EQ(log.Count("No text for \"menu.gone\""), 1);

  ASSERT_EQ(Strings::Use("en"), "");
  EXPECT_EQ(Strings::Get("menu.play"), "PLAY");
}

TEST(Strings, ABrokenFileIsAnErrorNamingItAndKeepsTheTextsInUse) {
  OwnData data;
  Write(data.dir / "data/strings/en.json", R"({"menu.play": "PLAY"})");
  ASSERT_EQ(Strings::Use("en"), "");
  // Each case fails at a later stage than the one before: opening the file, parsing it, the kind
  // of its outermost value, and the kind of a single text.
  const struct {
    const char* what;
    const char* text;  // nullptr: no file
    const char* error;
  } cases[] = {
      {"no file", nullptr, ": cannot be read"},
      {"not JSON", "{\"menu.play\": ", ": is not valid JSON"},
      {"a list", "[\"PLAY\"]", ": is not an object of key -> text"},
      {"a number", "{\"menu.play\": 3}", ": the text of \"menu.play\" is not a string"},
  };
  for (const auto& c : cases) {
    const fs::path file = data.dir / "data/strings/xx.json";
    // Clears away the file of the round before, and does no harm when there is none, as in the
    // first round.
    fs::remove(file);
    if (c.text) Write(file, c.text);
    // Check and Use must give the same message, the file's path followed by the reason. The log is
    // captured only after Check, so the line found in it has to come from Use.
    EXPECT_EQ(Strings::Check(file.string()), file.string() + c.error) << c.what;
    LogCapture log;
    EXPECT_EQ(Strings::Use("xx"), file.string() + c.error) << c.what;
    EXPECT_TRUE(log.Contains(c.error)) << c.what;
    // The failed switch leaves both the language name and its loaded texts as they were.
    EXPECT_EQ(Strings::language(), "en") << c.what;
    EXPECT_EQ(Strings::Get("menu.play"), "PLAY") << c.what;
  }
}

TEST(Strings, ALocaleNamesAShippedLanguageOrEnglish) {
  const std::vector<std::string> shipped = {"en", "es"};
  // What stands before the first "_", ".", ":" or "@" has to equal a shipped language exactly. So
  // "esperanto" is not taken for "es", "ES_es" fails on its capitals, and "fr" is well formed but
  // not shipped; all three end at English.
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {{"es_ES.UTF-8", "es"}, {"es_MX", "es"},
               {"es", "es"},          {"es:en", "es"},
               {"es@euro", "es"},     {"en_GB.UTF-8", "en"},
               {"fr_FR.UTF-8", "en"}, {"C", "en"},
               {"POSIX", "en"},       {"", "en"},
               {"esperanto", "en"},   {"ES_es", "en"}};
  for (const auto& c : cases)
    EXPECT_EQ(Strings::OfLocale(c.locale, shipped), c.language) << c.locale;
}

TEST(Strings, ATextOnScreenIsFoundByWhatItReadsInAnyLanguageAndValuesFillItsMarks) {
  OwnData data;
  Write(data.dir / "data/strings/en.json",
        R"({"menu.play": "PLAY", "hud.wave": "WAVE {wave} of {wave}", "menu.gone": "GONE"})");
  // Spanish lacks "menu.gone" and has "menu.extra", which English does not: one fault in each
  // direction for the comparison at the end.
  Write(data.dir / "data/strings/es.json",
        R"({"menu.play": "JUGAR", "hud.wave": "OLEADA {wave}", "menu.extra": "MÁS"})");
  ASSERT_EQ(Strings::Use("en"), "");
  ASSERT_EQ(Strings::Use("es"), "");
  EXPECT_EQ(Strings::Available(), (std::vector<std::string>{"en", "es"}));
  // The text is traced back to its key and then read in the current language: "PLAY" belongs to
  // "menu.play", which is "JUGAR" in Spanish. A text already in that language comes back the same.
  EXPECT_EQ(Strings::InLanguage("PLAY"), "JUGAR");
  EXPECT_EQ(Strings::InLanguage("JUGAR"), "JUGAR");
  EXPECT_EQ(Strings::InLanguage("12/30"), "12/30") << "not a text by key: kept";
  EXPECT_EQ(Strings::Format("hud.wave", {{"wave", "3"}}), "OLEADA 3");
  ASSERT_EQ(Strings::Use("en"), "");
  EXPECT_EQ(Strings::InLanguage("JUGAR"), "PLAY");
  // Both marks of the English text are filled from the one value given, and the value itself looks
  // like a mark.
  EXPECT_EQ(Strings::Format("hud.wave", {{"wave", "{wave}"}}), "WAVE {wave} of {wave}")
      << "a value is not read again for marks";
  const std::string es = (data.dir / "data/strings/es.json").string();
  // Only keys are compared here: "hud.wave" has two marks in English and one in Spanish, and that
  // is not reported.
  EXPECT_EQ(Strings::CheckAgainstEnglish("es"),
            (std::vector<std::string>{es + ": no text for \"menu.gone\"",
                                      es + ": \"menu.extra\" is not a text of " +
                                          (data.dir / "data/strings/en.json").string()}));
}

}  // namespace
