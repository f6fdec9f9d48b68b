// The binary over saved progress that is odd or damaged: it starts with the player's values,
// tells the player what it did, and its state dump stays valid JSON whatever bytes the store
// holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunBinary;

namespace {

// Creates the database if there is none and closes it again before the game opens it. A failed
// ASSERT here leaves only this helper; the calling test runs on.
void Sql(const fs::path& db, const char* sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(h);
}

// `dump` stays a JSON null when the run wrote no file, which the is_object check in the first test
// catches.
struct Started {
  int exitCode;
  std::string log;
  json dump;
};

// Starts the game on `dir`'s data folder for two seconds of the main menu.
Started Start(const fs::path& dir) {
  // The caller must have created the data folder, since a stream makes no folders. The script has
  // no dump command, so the state is read from the plain d.json and not from a numbered file.
  std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
  std::ofstream(dir / "s.txt") << "wait 2\n";
  auto r = RunBinary({"--headless", "--data-dir", (dir / "data").string(), "--script",
                      (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
  Started s{r.exitCode, r.stderrText, json()};
  std::ifstream in(dir / "d.json");
  if (in) s.dump = json::parse(in);  // throws, failing the test, on anything but valid JSON
  return s;
}

// The sound table. Its NOT NULL key would refuse the NULL row, so the damaged case creates a
// looser table of its own.
const char* const kTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;";

TEST(SavedProgressBinary, TheDumpIsValidJsonWhateverBytesTheStoreHolds) {
  // The CAST turns raw bytes into a text value without checking them, which is how text that is
  // not UTF-8 gets into the store.
  struct Case {
    const char* name;
    std::string sql;
  } cases[] = {
      {"keys and texts that are not UTF-8",
       std::string(kTable) + "INSERT INTO prefs VALUES ('coins', 0, 70);"
                             "INSERT INTO prefs VALUES (CAST(x'ff6b6579' AS TEXT), 0, 1);"
                             "INSERT INTO prefs VALUES ('sysString', 2, CAST(x'c328a0' AS TEXT));"},
      {"a NULL key in a damaged table",
       "CREATE TABLE prefs (key, type, value);"
       "INSERT INTO prefs VALUES ('coins', 0, 70);"
       "INSERT INTO prefs VALUES (NULL, 0, 5);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    fs::create_directories(dir / "data");
    Sql(dir / "data" / "prefs.db", c.sql.c_str());
    Started s = Start(dir.path());
    ASSERT_EQ(s.exitCode, 0) << s.log;
    ASSERT_TRUE(s.dump.is_object()) << s.log;
    // The sound row next to the odd ones must still be read.
    EXPECT_EQ(s.dump["prefs"]["coins"], 70);
    EXPECT_TRUE(s.dump["active"].is_array());
  }
}

TEST(SavedProgressBinary, AStoreThatOnlyReadsIsReplacedAndThePlayerToldNothingIsLost) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "data");
  const fs::path db = dir / "data" / "prefs.db";
  Sql(db, (std::string(kTable) + "INSERT INTO prefs VALUES ('coins', 0, 230);"
                                 "INSERT INTO prefs VALUES ('LevelsUnlocked', 0, 6);"
                                 "INSERT INTO prefs VALUES ('ConsentValue', 0, 2);")
              .c_str());
  {
    // Opening for both reading and writing keeps the file's content, where writing alone would
    // empty it. The block closes the stream, so the changed byte is on disk before the game
    // starts.
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put(3);  // a file format newer than this SQLite writes: it opens read-only
  }
  Started s = Start(dir.path());
  ASSERT_EQ(s.exitCode, 0) << s.log;
  // The search minds upper and lower case, so this is the log's own wording and not the toast's
  // "Nothing is lost."
  EXPECT_NE(s.log.find("nothing is lost"), std::string::npos) << s.log;
  EXPECT_EQ(s.dump["prefs"]["coins"], 230);
  EXPECT_EQ(s.dump["prefs"]["LevelsUnlocked"], 6);
  EXPECT_EQ(s.dump["prefs"]["RateIt"], 2) << "the main menu's start could save";
  EXPECT_EQ(s.dump["texts"]["ServicesCanvas/NativeUtility/Toast/Text"],
            "Your saved progress was repaired. Nothing is lost.");

  // A second start on the same folder shows that the replacement lasts: no message about the store
  // this time, and RateIt goes from 2 to 3, which needs the first run's save.
  Started again = Start(dir.path());
  EXPECT_EQ(again.log.find("Saved progress at"), std::string::npos) << again.log;
  EXPECT_EQ(again.dump["prefs"]["RateIt"], 3);
  EXPECT_EQ(again.dump["prefs"]["coins"], 230);
}

}  // namespace
