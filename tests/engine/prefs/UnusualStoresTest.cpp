// Damaged and unusual stores at start: each either keeps the player's values (read at once, a
// new value read back, and everything on disk once the trouble is gone) or, when the file is
// truly not a store, is moved aside under a name the log gives.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// 300 values of 40 characters are 12000 bytes, so the file reaches past the offsets 6144 and 8192
// that the cases below cut or overwrite. CheckKept also counts these rows.
constexpr int kPadding = 300;  // rows enough for several pages

// A store left by an earlier run: its values, then closed (checkpointed).
void MakeStore(const fs::path& dir) {
  fs::create_directories(dir);
  Prefs::Open(dir.string());
  {
    // The inner block ends the transaction before Close.
    Prefs::Transaction t;
    Prefs::SetInt("coins", 120);
    Prefs::SetInt("LevelsUnlocked", 5);
    Prefs::SetString("sysString", "-8585000000000000000");
    for (int i = 0; i < kPadding; ++i)
      Prefs::SetString("pad" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
  }
  Prefs::Close();
}

// Reads until end of file, so it is meant for regular files: on a FIFO with no writer the open
// would block.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
// Rewrites the whole file with one byte changed, its size unchanged. The ASSERT leaves only this
// helper when the offset is past the end, and the file then stays as it was.
void PokeByte(const fs::path& p, size_t at, char value) {
  std::string b = Bytes(p);
  ASSERT_LT(at, b.size());
  b[at] = value;
  Put(p, b);
}

std::string Joined(const LogCapture& log) {
  std::string out;
  for (const auto& line : log.Lines()) out += line + "\n";
  return out;
}

// Matches by prefix: the tag ".corrupt-" finds prefs.db.corrupt-* but neither prefs.db nor
// prefs.db-wal.
std::vector<fs::path> Beside(const fs::path& dir, const std::string& tag) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.db" + tag) == 0) out.push_back(e.path());
  return out;
}

// A child process that holds the store's write lock until it is told to end.
struct Locker {
  pid_t pid = -1;
  // The pipe makes the parent wait: its read returns once the child has run the lock statements
  // and written a byte. Without it the test could open the store before the lock is taken.
  explicit Locker(const fs::path& db) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid = fork();
    if (pid == 0) {
      sqlite3* h = nullptr;
      sqlite3_open(db.c_str(), &h);
      // In write-ahead mode BEGIN EXCLUSIVE alone still lets other connections read; setting the
      // exclusive locking mode first shuts them out too.
      sqlite3_exec(h, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
      char c = 1;
      (void)!write(ready[1], &c, 1);
      // The child keeps its connection open and sleeps here; SIGTERM ends it, and the system drops
      // its file locks with it.
      pause();
      _exit(0);
    }
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
  }
  // Waits for the child to be gone, so the lock is free on return. Clearing pid makes a second
  // call, such as the destructor's, do nothing. The guard also matters after a failed fork, since
  // kill with -1 would signal every process it may.
  void Release() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  ~Locker() { Release(); }
};

// kKept means the store stays in place with its values; kMovedAside means it is renamed and an
// empty store takes its place.
enum class Outcome { kKept, kMovedAside };

struct Case {
  const char* name;
  Outcome outcome;
  const char* logged;  // in the log of the start, or empty for nothing at all
  // Spoils the closed store in `dir`; returns what mends the trouble afterwards (or nothing).
  std::function<std::function<void()>(const fs::path& dir)> spoil;
};

std::function<void()> Nothing() {
  return [] {};
}

// Each case spoils a store that MakeStore has already closed. Cases logging "cannot be written
// now" return a mend that clears the obstacle; those logging "nothing is lost" return Nothing(),
// because the start must cope while the spoiled state is still there.
const Case kCases[] = {
    {"garbage", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       Put(d / "prefs.db", "this is not a database at all, just bytes \x01\x02\x03");
       return Nothing();
     }},
    {"truncated header", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       // The explicit length 16 keeps the closing NUL, which is part of SQLite's magic; the rest
       // of the header is nonsense.
       Put(d / "prefs.db", std::string("SQLite format 3\0", 16) + std::string(100, '\xff'));
       return Nothing();
     }},
    {"bit flip in the magic", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       // Turns "SQLite" into "SQLXte".
       PokeByte(d / "prefs.db", 3, 'X');
       return Nothing();
     }},
    {"bit flip in a page header", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       // With 4096-byte pages this is the first byte of the third page, where a b-tree page keeps
       // its type, and 0x77 is no valid type. The file header is intact, so the damage shows only
       // once that page is looked at.
       PokeByte(d / "prefs.db", 4096 * 2, '\x77');
       return Nothing();
     }},
    {"cut to a page and a half", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       // Leaves 6144 bytes, so the second page ends halfway and the later ones are gone.
       fs::resize_file(d / "prefs.db", 4096 + 2048);
       return Nothing();
     }},
    {"FIFO in place of the store", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       fs::remove(d / "prefs.db");
       // A plain blocking open for reading would hang on a FIFO that has no writer, so the start
       // must not wait on it.
       mkfifo((d / "prefs.db").c_str(), 0600);
       return Nothing();
     }},
    {"directory in place of the store", Outcome::kMovedAside, "is damaged",
     [](const fs::path& d) {
       fs::remove(d / "prefs.db");
       // The inner folder keeps this one from being empty: a rename can move it whole, while a
       // plain remove would fail.
       fs::create_directories(d / "prefs.db" / "inside");
       return Nothing();
     }},
    {"stray garbage write-ahead log", Outcome::kKept, "",
     [](const fs::path& d) {
       // These bytes form no valid log header, so SQLite finds no frames to replay. The store was
       // checkpointed on close, so no value depends on the log.
       Put(d / "prefs.db-wal", std::string(5000, '\x5a'));
       return Nothing();
     }},
    {"stray garbage shared-memory file", Outcome::kKept, "",
     [](const fs::path& d) {
       // The shared-memory file is only an index of the log, which SQLite rebuilds, so its content
       // holds no values.
       Put(d / "prefs.db-shm", std::string(40000, '\x33'));
       return Nothing();
     }},
    {"directory at -wal", Outcome::kKept, "cannot be written now",
     [](const fs::path& d) {
       fs::create_directories(d / "prefs.db-wal");
       return std::function<void()>([d] { fs::remove_all(d / "prefs.db-wal"); });
     }},
    {"FIFO at -wal", Outcome::kKept, "cannot be written now",
     [](const fs::path& d) {
       mkfifo((d / "prefs.db-wal").c_str(), 0600);
       return std::function<void()>([d] { fs::remove(d / "prefs.db-wal"); });
     }},
    {"directory at -shm", Outcome::kKept, "nothing is lost",
     [](const fs::path& d) {
       fs::create_directories(d / "prefs.db-shm");
       return Nothing();
     }},
    {"read-only header (write version 3)", Outcome::kKept, "nothing is lost",
     [](const fs::path& d) {
       // Byte 18 is the write version and byte 19 the read version. SQLite knows write versions up
       // to 2, so a 3 here makes the file readable but not writable.
       PokeByte(d / "prefs.db", 18, 3);
       return Nothing();
     }},
};

struct UnusualStores : testing::TestWithParam<Case> {
  testing_support::TempDir temp;
  fs::path dir = temp / "data";
  void TearDown() override { Prefs::Close(); }
};

// Starts on the spoiled store, checks what the player keeps, mends the trouble and starts again.
void CheckKept(const fs::path& dir, const char* logged, const std::function<void()>& mend) {
  {
    // The block limits the capture to the first start.
    LogCapture log;
    Prefs::Open(dir.string());
    if (*logged)
      EXPECT_EQ(log.Count(logged), 1) << Joined(log);
    else
      EXPECT_EQ(log.Count("Saved progress"), 0) << Joined(log);
    EXPECT_EQ(log.Count("is damaged"), 0);
  }
  // These reads and the set happen while the trouble is still there.
  EXPECT_EQ(Prefs::GetInt("coins", 0), 120);
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 5);
  // Row 7 was filled with 'a' + 7, which is 'h'.
  EXPECT_EQ(Prefs::GetString("pad7"), std::string(40, 'h'));
  Prefs::SetInt("coins", 170);
  EXPECT_EQ(Prefs::GetInt("coins", 0), 170) << "a set reads back within the run";
  // Mending comes before Close, while the run still holds the new value, so that it can reach the
  // disk before the next start reads it.
  mend();
  Prefs::Close();
  Prefs::Open(dir.string());
  EXPECT_FALSE(Prefs::InMemory());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 170) << "on disk once the trouble is gone";
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 5);
  // The exact count, 303, shows that no row was lost or added on the way.
  EXPECT_EQ(Prefs::All().size(), 3u + kPadding);
  EXPECT_TRUE(Beside(dir, ".corrupt-").empty()) << "an intact store is never moved aside";
}

TEST_P(UnusualStores, KeepTheValuesOrMoveOnlyATrulyDamagedStoreAside) {
  const Case& c = GetParam();
  MakeStore(dir);
  const std::string before = Bytes(dir / "prefs.db");
  auto mend = c.spoil(dir);
  if (c.outcome == Outcome::kKept) return CheckKept(dir, c.logged, mend);

  // Looked up before Open, which moves the entry away. A folder or FIFO has no bytes to compare,
  // and reading the FIFO would block.
  const bool wasFile = fs::is_regular_file(dir / "prefs.db");
  const std::string spoiled = wasFile ? Bytes(dir / "prefs.db") : std::string();
  LogCapture log;
  Prefs::Open(dir.string());
  const auto aside = Beside(dir, ".corrupt-");
  // An ASSERT, because aside[0] is used below.
  ASSERT_EQ(aside.size(), 1u) << Joined(log);
  EXPECT_EQ(log.Count("is damaged"), 1) << Joined(log);
  EXPECT_EQ(log.Count(aside[0].string()), 1) << "the log names where it went";
  if (wasFile) {
    EXPECT_EQ(Bytes(aside[0]), spoiled) << "kept as it was";
  }
  EXPECT_FALSE(Prefs::InMemory());
  // The new store in the old one's place must be on disk too, so a value has to survive a reopen.
  Prefs::SetInt("coins", 9);
  Prefs::Close();
  Prefs::Open(dir.string());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 9);
}

// Test names may hold only letters, digits and underscores, so "FIFO at -wal" becomes FIFOatwal.
// Case names must still differ once stripped this way, as duplicates are refused.
INSTANTIATE_TEST_SUITE_P(Stores, UnusualStores, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string n;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
                           return n;
                         });

struct StoreTrouble : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp / "data";
  void TearDown() override { Prefs::Close(); }
};

TEST_F(StoreTrouble, ALockHeldByAnotherProcessLeavesTheStoreInPlaceAndTheValuesInMemory) {
  MakeStore(dir);
  Locker locker(dir / "prefs.db");
  CheckKept(dir, "cannot be written now", [&] { locker.Release(); });
}

TEST_F(StoreTrouble, AFullDiskAtStartLosesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "a full disk needs a small tmpfs, which needs root";
  fs::create_directories(dir);
  if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  // An open store would keep the mount busy, so Prefs is closed before umount. As a local, this
  // runs on every way out of the test and before the fixture removes its folder.
  struct Unmount {
    fs::path at;
    ~Unmount() {
      Prefs::Close();
      ::umount(at.c_str());
    }
  } unmount{dir};
  // Made after the mount, which hides whatever the folder held before, and before the filler takes
  // the remaining space.
  MakeStore(dir);
  {
    std::ofstream fill(dir / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Ends at the first write that fails, when the tmpfs is full.
    while (fill.write(block.data(), block.size())) {
    }
  }
  CheckKept(dir, "cannot be written now", [&] { fs::remove(dir / "filler"); });
}

TEST_F(StoreTrouble, AReadOnlyFileIsReplacedByAWritableCopy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
  MakeStore(dir);
  fs::permissions(dir / "prefs.db", fs::perms::owner_read);
  CheckKept(dir, "nothing is lost", Nothing());
  int originals = 0;
  // A moved store may have -wal and -shm companions under the same prefix; only the main file
  // counts as an original.
  for (const fs::path& p : Beside(dir, ".replaced-"))
    originals += p.string().find("-wal") == std::string::npos &&
                 p.string().find("-shm") == std::string::npos;
  EXPECT_EQ(originals, 1) << "the original is kept beside the copy";
}

TEST_F(StoreTrouble, AReadOnlyDataFolderStartsWithTheExistingProgress) {
  MakeStore(dir);
  // Puts the folder back so that it can be deleted. The unmount comes before the permission
  // change, which a read-only mount would refuse.
  struct Writable {
    fs::path at;
    bool mounted = false;
    ~Writable() {
      Prefs::Close();
      if (mounted) ::umount(at.c_str());
      fs::permissions(at, fs::perms::owner_all);
    }
  } writable{dir};
  if (::geteuid() == 0) {
    // Root writes anywhere a permission bit forbids; a read-only bind mount stops it.
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      GTEST_SKIP() << "cannot make a read-only bind mount here: " << std::strerror(errno);
    writable.mounted = true;
  } else {
    // The folder can still be listed and entered, but no file can be created in it, such as the
    // write-ahead log.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  }
  LogCapture log;
  Prefs::Open(dir.string());
  EXPECT_EQ(log.Count("cannot be written now"), 1) << Joined(log);
  EXPECT_TRUE(Prefs::InMemory());
  EXPECT_EQ(Prefs::GetInt("coins", 0), 120) << "the existing progress, not an empty store";
  EXPECT_EQ(Prefs::GetInt("LevelsUnlocked", 0), 5);
  Prefs::SetInt("coins", 3);
  EXPECT_EQ(Prefs::GetInt("coins", 0), 3);
  EXPECT_TRUE(Beside(dir, ".corrupt-").empty());
}

TEST_F(StoreTrouble, AFolderThatCannotBeMadeRunsOnAnEmptyStoreInMemory) {
  fs::create_directories(dir);
  // A regular file as the parent stops even root from making a folder below it, so this test needs
  // no skip.
  std::ofstream(dir / "file") << "x";
  LogCapture log;
  Prefs::Open((dir / "file" / "sub").string());
  EXPECT_EQ(log.Count("cannot be written now"), 1) << Joined(log);
  EXPECT_TRUE(Prefs::InMemory());
  Prefs::SetInt("coins", 3);
  EXPECT_EQ(Prefs::GetInt("coins", 0), 3);
}

}  // namespace
