// The installed game: `cmake --install` into a fresh prefix that is then moved, so neither the
// prefix it was installed to nor the source tree can be reached from it, plays a level headless
// from there with its own data; a missing or broken shipped file stops it at start; and the
// Debian package made from such a tree plays the same from wherever it is unpacked.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::TempDir;

// The icon, the desktop entry and the metainfo file share this base name in both the installed
// tree and the package, so a change here moves the paths checked in both tests.
constexpr const char* kAppId = "org.mechrescue.MechRescue";

// Runs `program` with `args` from the folder `cwd`, without $MECH_RESCUE_DATA unless given.
ProcessResult RunIn(const fs::path& cwd, const fs::path& program,
                    const std::vector<std::string>& args, const std::string& contentDir = "") {
  // The shell takes the first word after its command text as $0, here the folder, and the rest as
  // "$@", so paths with spaces need no quoting. `exec` replaces the shell, which makes the exit
  // code seen by the test the program's own. `env -u` drops a value inherited from the developer's
  // shell, which would otherwise decide where the game looks for its content.
  std::vector<std::string> all = {"-c", "cd \"$0\" && exec \"$@\"", cwd.string(), "env",
                                  "-u", "MECH_RESCUE_DATA"};
  // An assignment has to stand after env's options and before the program name, so the order of
  // these pushes matters.
  if (!contentDir.empty()) all.push_back("MECH_RESCUE_DATA=" + contentDir);
  all.push_back(program.string());
  all.insert(all.end(), args.begin(), args.end());
  return RunProcess("/bin/sh", all);
}

// The width and height a PNG file declares, or zeros.
std::array<int, 2> PngSize(const fs::path& file) {
  // A PNG starts with an 8-byte signature, then the IHDR chunk's length and name, 4 bytes each, so
  // the width sits at bytes 16 to 19 and the height at 20 to 23. These 24 bytes are enough.
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // A missing file or one shorter than 24 bytes leaves the stream failed, and the zeros returned
  // then match no expected icon size.
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 2, 0 give 2 << 8 = 512.
  auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
  return {be(16), be(20)};
}

// packaging/smoke: level 3 played by the bot for 90 s from PREFIX/bin with the data of
// PREFIX/share/mech-rescue (its robbers from levels.json, the robot's animator from robot.json).
void ExpectSmokeRunPasses(const fs::path& prefix) {
  const ProcessResult r =
      RunProcess(std::string(MR_SOURCE_DIR) + "/packaging/smoke", {prefix.string()});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  // The prefix is part of the expected line, so a run that reports another tree does not pass.
  EXPECT_NE(r.stdoutText.find("smoke: level 3 played from " + prefix.string()), std::string::npos);
}

class InstalledGame : public testing::Test {
 protected:
  // One install for the suite: the binary is large and the cases only read it.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const fs::path staged = *dir_ / "staged";
    // The result is kept rather than checked here. SetUp checks it before each case, so a failed
    // install stops the case bodies and shows the installer's own error output.
    install_ = RunProcess(MR_CMAKE, {"--install", MR_BUILD_DIR, "--prefix", staged.string()});
    std::error_code ec;
    // Both names lie in the same temporary folder, so this is a plain rename. The error code form
    // does not throw when a failed install left nothing to move, and SetUp still gets to report
    // the cause.
    fs::rename(staged, prefix(), ec);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.stderrText; }

  static fs::path prefix() { return *dir_ / "moved"; }
  static fs::path binary() { return prefix() / "bin" / "mech-rescue"; }
  static fs::path content() { return prefix() / "share" / "mech-rescue"; }

  // Shared by the cases of the suite, which must leave the tree under it as it is. The path
  // helpers dereference it, so they work only between SetUpTestSuite and TearDownTestSuite.
  static inline TempDir* dir_ = nullptr;
  static inline ProcessResult install_;
};

TEST_F(InstalledGame, PutsEveryFileInItsStandardPlaceAndTheEntriesValidate) {
  for (const char* name : {"levels.json", "combat.json", "robot.json", "services.json"})
    EXPECT_TRUE(fs::is_regular_file(content() / "data" / name)) << name;
  EXPECT_TRUE(fs::is_regular_file(content() / "fonts" / "DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(fs::is_regular_file(content() / "fonts" / "LICENSE-DejaVu.txt"));
  // The size declared inside the image is compared with the folder it lies in: 48x48/apps must
  // hold a PNG of {48, 48}. An absent icon reads as {0, 0} and fails the same check.
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string n = std::to_string(size);
    const fs::path icon =
        prefix() / "share/icons/hicolor" / (n + "x" + n) / "apps" / (std::string(kAppId) + ".png");
    EXPECT_EQ(PngSize(icon), (std::array<int, 2>{size, size})) << icon;
  }
  const fs::path desktop = prefix() / "share/applications" / (std::string(kAppId) + ".desktop");
  const fs::path metainfo = prefix() / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
  const ProcessResult d = RunProcess("/usr/bin/desktop-file-validate", {desktop.string()});
  EXPECT_EQ(d.exitCode, 0) << d.stdoutText << d.stderrText;
  // With --no-net the validator does not try to reach the addresses in the file, so the result
  // does not depend on a connection.
  const ProcessResult m =
      RunProcess("/usr/bin/appstreamcli", {"validate", "--no-net", metainfo.string()});
  EXPECT_EQ(m.exitCode, 0) << m.stdoutText << m.stderrText;
}

TEST_F(InstalledGame, PlaysALevelWithItsOwnDataFromAMovedPrefix) {
  ExpectSmokeRunPasses(prefix());
}

TEST_F(InstalledGame, ABinaryWithoutItsContentRefusesToStartAndSaysWhere) {
  // Only the executable is copied, so the share folder expected next to bin does not exist, and
  // the error has to name the place where it was looked for.
  TempDir lone;
  fs::create_directories(lone / "bin");
  fs::copy_file(binary(), lone / "bin" / "mech-rescue");
  fs::permissions(lone / "bin" / "mech-rescue", fs::perms::owner_all);
  const ProcessResult r = RunIn(lone.path(), lone / "bin" / "mech-rescue",
                                {"--headless", "--seconds", "1", "--data-dir", lone.str()});
  EXPECT_EQ(r.exitCode, 1) << r.stderrText;
  EXPECT_NE(r.stderrText.find("the game's data files were not found"), std::string::npos)
      << r.stderrText;
  EXPECT_NE(r.stderrText.find((lone / "share" / "mech-rescue").string()), std::string::npos)
      << r.stderrText;

  // The same binary, now pointed at a folder that does not exist: the message must name the
  // variable and its value instead of the default place.
  const ProcessResult named = RunIn(lone.path(), lone / "bin" / "mech-rescue",
                                    {"--headless", "--seconds", "1"}, (lone / "nothing").string());
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_NE(named.stderrText.find("$MECH_RESCUE_DATA names " + (lone / "nothing").string()),
            std::string::npos)
      << named.stderrText;
}

TEST_F(InstalledGame, ABrokenShippedFileStopsTheStartNamingTheFile) {
  struct Case {
    const char* file;  // under the content folder
    std::function<void(const fs::path&)> breakIt;
    const char* error;
  };
  auto write = [](const char* text) {
    // The returned function keeps only the pointer, which is enough because the callers pass
    // string literals. Truncating replaces the shipped content as a whole.
    return [text](const fs::path& f) { std::ofstream(f, std::ios::trunc) << text; };
  };
  // The cases fail at different stages: text that does not parse, valid JSON without a needed
  // field, a file that is gone, valid JSON of the wrong kind, and a font that is no font.
  const std::vector<Case> cases = {
      {"data/levels.json", write("{\"levels\": ["), "is not valid JSON"},
      {"data/combat.json", write("{\"soldier\": {}}"), "soldier: \"hitPoints\" is missing"},
      {"data/robot.json", [](const fs::path& f) { fs::remove(f); }, "cannot be opened"},
      {"data/services.json", write("[1, 2]"), "is not a JSON object"},
      {"fonts/DejaVuSans-Bold.ttf", write("not a font"), "the UI font cannot be loaded"},
  };
  for (const Case& c : cases) {
    TempDir run;
    // Each case breaks its own copy, so one fault is present at a time and the shared install
    // stays whole for the other cases.
    fs::copy(content(), run / "content", fs::copy_options::recursive);
    const fs::path broken = run / "content" / c.file;
    c.breakIt(broken);
    const ProcessResult r = RunIn(run.path(), binary(),
                                  {"--headless", "--seconds", "5", "--data-dir",
                                   (run / "data").string(), "--dump", (run / "d.json").string()},
                                  (run / "content").string());
    EXPECT_EQ(r.exitCode, 1) << c.file << "\n" << r.stderrText;
    // The error must follow the full path of the broken file, as in ".../content/data/robot.json:
    // cannot be opened".
    EXPECT_NE(r.stderrText.find(broken.string() + ": " + c.error), std::string::npos)
        << c.file << "\n"
        << r.stderrText;
    EXPECT_NE(r.stderrText.find("not starting"), std::string::npos) << c.file;
    // The dump is asked for on the command line, so its absence backs up the exit code: no play
    // took place.
    EXPECT_FALSE(fs::exists(run / "d.json")) << c.file << ": the game ran";
  }
}

// The Debian package made from the test build's install tree (the release build of
// scripts/package goes the same way), unpacked into a throw-away root and played from there.
TEST(DebPackage, DeclaresItsLibrariesAndPlaysALevelUnpackedIntoAThrowAwayRoot) {
  TempDir dir;
  // This test makes its own install instead of using the InstalledGame suite's. The prefix ends in
  // usr because the packaged paths start at the folder above it.
  const ProcessResult install = RunProcess(
      MR_CMAKE, {"--install", MR_BUILD_DIR, "--prefix", (dir / "tree/usr").string(), "--strip"});
  ASSERT_EQ(install.exitCode, 0) << install.stderrText;
  // The command's output ends with a line break, which is cut off below: "amd64\n" is passed on as
  // "amd64".
  const std::string arch = RunProcess("/usr/bin/dpkg", {"--print-architecture"}).stdoutText;
  const fs::path deb = dir / "mech-rescue.deb";
  const ProcessResult made = RunProcess(
      std::string(MR_SOURCE_DIR) + "/packaging/make-deb",
      {(dir / "tree").string(), arch.substr(0, arch.find('\n')), "1.0.0", deb.string(), "--fast"});
  ASSERT_EQ(made.exitCode, 0) << made.stderrText;
  // Even a warning from the packaging script fails the test.
  EXPECT_EQ(made.stderrText, "");

  const std::string depends =
      RunProcess("/usr/bin/dpkg-deb", {"-f", deb.string(), "Depends"}).stdoutText;
  // The names are searched as substrings, so their order is free. An open "(>=" also demands a
  // minimum version without fixing which one.
  for (const char* lib : {"libsdl2-2.0-0 (>=", "libbullet3.24", "librecast1", "libopenal1",
                          "libsqlite3-0", "libcurl4", "libepoxy0", "libstb0", "libc6 (>="})
    EXPECT_NE(depends.find(lib), std::string::npos) << lib << " in " << depends;
  const std::string files = RunProcess("/usr/bin/dpkg-deb", {"-c", deb.string()}).stdoutText;
  // In the listing the path ends the line after a space. Searching with both the space and the
  // line break matches the whole path and not a longer one that begins the same way.
  for (const std::string& f : std::vector<std::string>{
           "./usr/bin/mech-rescue", "./usr/share/mech-rescue/data/levels.json",
           "./usr/share/doc/mech-rescue/copyright",
           "./usr/share/applications/" + std::string(kAppId) + ".desktop",
           "./usr/share/metainfo/" + std::string(kAppId) + ".metainfo.xml",
           "./usr/share/icons/hicolor/512x512/apps/" + std::string(kAppId) + ".png"})
    EXPECT_NE(files.find(" " + f + "\n"), std::string::npos) << f;

  // `dpkg -x` only extracts the files. It installs nothing on the machine and runs no package
  // scripts.
  const ProcessResult unpacked =
      RunProcess("/usr/bin/dpkg", {"-x", deb.string(), (dir / "root").string()});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.stderrText;
  ExpectSmokeRunPasses(dir / "root/usr");
}

}  // namespace
