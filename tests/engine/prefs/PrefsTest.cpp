/*
 * Checks that values set through the static Prefs interface come back from a store in a temp
 * folder: after a close and reopen, in a second process, and from a lone copy of prefs.db. Prefs
 * is used without a handle, so each test opens the store it needs and the fixture closes whatever
 * is still open.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
struct PrefsTest : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp / "data";
  // Runs before the fixture's members are destroyed, so the store is closed before temp goes, even
  // when an ASSERT ended the test early.
  void TearDown() override { Prefs::Close(); }
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find("prefs.db.corrupt-") == 0) out.push_back(e.path());
    return out;
  }
};
}  // namespace

TEST_F(PrefsTest, ValuesSurviveReopeningAndATypeMismatchReadsTheDefault) {
  Prefs::Open(dir.string());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("musicValue", 0.4f), 0.4f);
  Prefs::SetInt("coins", 150);
  Prefs::SetFloat("musicValue", 0.25f);
  Prefs::SetString("sysString", "2026-12-23 10:00");
  Prefs::SetInt("coins", 200);  // overwrite
  Prefs::Close();

  Prefs::Open(dir.string());
  EXPECT_FALSE(Prefs::InMemory());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 200);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("musicValue", 0.4f), 0.25f);
  EXPECT_EQ(Prefs::GetString("sysString", ""), "2026-12-23 10:00");
  // The defaults -1 and 7 differ from anything stored, so a converted value could not pass for
  // one.
  EXPECT_EQ(Prefs::GetFloat("coins", -1.f), -1.f);  // stored as int
  EXPECT_EQ(Prefs::GetInt("sysString", 7), 7);
  // Setting coins twice leaves one entry, so three keys remain.
  EXPECT_EQ(Prefs::All().size(), 3u);
}

TEST_F(PrefsTest, ASetIsOnDiskWhenItReturns) {
  Prefs::Open(dir.string());
  Prefs::SetInt("LevelsUnlocked", 5);
  // A second connection (another process after a crash) sees it without any close or flush.
  pid_t child = fork();
  if (child == 0) {
    Prefs::Open(dir.string());
    // _exit skips the exit handlers and stdio buffers copied from the parent; the exit status
    // carries the answer back.
    _exit(Prefs::GetInt("LevelsUnlocked", 0) == 5 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PrefsTest, SaveLeavesEverythingInTheStoreFileAlone) {
  Prefs::Open(dir.string());
  Prefs::SetInt("coins", 350);
  Prefs::SetString("sysString", "2026-12-25 09:00");
  ASSERT_GT(fs::file_size(dir / "prefs.db-wal"), 0u) << "sets go to the log first";
  ASSERT_TRUE(Prefs::Save());
  // Save has to move the log into prefs.db and cut it to zero bytes, which is why the copy below
  // needs no -wal file.
  EXPECT_EQ(fs::file_size(dir / "prefs.db-wal"), 0u);
  // The store file on its own, as a phone that ended the app would leave it, holds every set.
  const fs::path copy = temp / "copy";
  fs::create_directories(copy);
  fs::copy_file(dir / "prefs.db", copy / "prefs.db");
  Prefs::Close();
  Prefs::Open(copy.string());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 350);
  EXPECT_EQ(Prefs::GetString("sysString"), "2026-12-25 09:00");
  Prefs::Close();
  Prefs::Open("");
  EXPECT_TRUE(Prefs::Save()) << "an in-memory store has nothing to write";
}
