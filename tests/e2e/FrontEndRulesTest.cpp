// The front end's rules between screens, played through the binary: consent asked once per run,
// level selection opening on the cards of the mode played, a toast that lets taps through, the
// daily award held while a level plays, and More Apps' address.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunBinary;

namespace {
// Plays scripts through the front end in the real program and checks the state that each dump
// command recorded. Play writes the script and the service settings, runs the program, keeps its
// standard error in log and returns the dumps; Active then looks up an object's path in one of
// them. Calls to Play within a test share one data folder, so saved values carry over from one
// start of the program to the next.
struct FrontEndRules : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp.path();
  std::string log;

  // Runs `script` (with `args` before it) on the data folder of this test, offline with quick
  // videos unless `settings` says otherwise; returns the numbered dumps in order.
  std::vector<json> Play(const std::string& script, std::vector<std::string> args = {},
                         const std::string& settings = R"({"offline": true,
                           "adStandIn": {"loadDelaySeconds": 0.5, "videoSeconds": 1}})") {
    // A fresh name for each call keeps a later run from picking up numbered dumps of an earlier
    // one: the first call writes r1.1.json, r1.2.json and so on, the second r2.1.json.
    static int run = 0;
    const std::string name = "r" + std::to_string(++run);
    std::ofstream(dir / (name + ".txt")) << script;
    fs::create_directories(dir / "data");
    // Rewritten before every start, so settings from an earlier call do not linger in the shared
    // data folder.
    std::ofstream(dir / "data" / "services.json") << settings;
    args.insert(args.end(),
                {"--headless", "--data-dir", (dir / "data").string(), "--script",
                 (dir / (name + ".txt")).string(), "--dump", (dir / (name + ".json")).string()});
    auto r = RunBinary(args);
    log = r.stderrText;
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> dumps;
    // Dumps are numbered from 1 without gaps, so the first missing file ends the list. The dump
    // from the end of the run has no number and is not returned, which is why the tests count only
    // their own dump commands.
    for (int n = 1;; ++n) {
      std::ifstream in(dir / (name + "." + std::to_string(n) + ".json"));
      if (!in) break;
      dumps.push_back(json::parse(in));
    }
    return dumps;
  }
  static bool Active(const json& dump, const std::string& path) {
    const auto& a = dump["active"];
    return std::find(a.begin(), a.end(), path) != a.end();
  }
};

const char* const kConsentPanel = "ServicesCanvas/ConsentPanel";
const char* const kAward = "Canvas/DailyAwardDialogue";
const char* const kModes = "Canvas/LevelSelection/ModeSelection";
const char* const kCards = "Canvas/LevelSelection/SimpleLevels";
// Must begin on the main menu with nothing left to answer. The waits let each screen open before
// the next click, since a click that finds no active button stops the run with exit code 2.
const char* const kIntoPlay =
    "click Canvas/MainMenu/Play\nwait 0.2\n"
    "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
    "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 0.2\n"
    "click Canvas/RobotSelection/Select\nwait 1\n";

TEST_F(FrontEndRules, ADeclinedConsentIsAskedAgainAtTheNextStartNotAtReloads) {
  // Three dumps: the prompt on the first start, the main menu after declining and coming back from
  // the settings, and play. The robot selection pref is set before the first wait.
  auto first = Play(
      "pref RobotSelectionFirstTime int 1\nwait 1.5\ndump\n"
      "click *ConsentPanel/*DeclineButton\nwait 0.2\n"
      "click Canvas/DailyAwardDialogue/Window/Claim\nwait 0.2\n"
      "click Canvas/MainMenu/Settings\nwait 0.2\n"
      "click Canvas/MainMenu/SettingsPanel/Window/Back\nwait 0.5\ndump\n" +
      std::string(kIntoPlay) + "dump\n");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_TRUE(Active(first[0], kConsentPanel));
  EXPECT_FALSE(Active(first[1], kConsentPanel)) << "a reload onto the main menu";
  EXPECT_TRUE(Active(first[1], "Canvas/MainMenu"));
  EXPECT_FALSE(Active(first[2], kConsentPanel)) << "a reload into play";
  EXPECT_TRUE(Active(first[2], "RobotHero"));
  EXPECT_EQ(first[2]["prefs"]["ConsentValue"], 1);

  // A second process on the same data folder: the saved ConsentValue of 1 is still there, and the
  // panel must show all the same.
  auto next = Play("wait 1.5\ndump\n");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_TRUE(Active(next[0], kConsentPanel)) << "the next start of the application asks again";
  EXPECT_TRUE(Active(next[0], "ServicesCanvas/ConsentPanel/Box/AcceptButton"));
}

TEST_F(FrontEndRules, TheNoVideoToastLetsTapsReachTheButtonsUnderIt) {
  const std::string noVideos = R"({"offline": true, "adStandIn": {"videosAvailable": false}})";
  // The first click on WatchVideo raises the toast; the following clicks come 0.2 seconds apart,
  // on the same button, on a level card and on another screen. Any of them failing to find its
  // button would end the run early and leave fewer than three dumps.
  auto dumps = Play(
      "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n"
      "pref RobotSelectionFirstTime int 1\nwait 0.5\n"
      "click Canvas/MainMenu/Play\nwait 0.2\n"
      "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
      "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level1/WatchVideo\nwait 0.2\n"
      "dump\n"
      "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level1/WatchVideo\nwait 0.2\n"
      "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 0.2\n"
      "click Canvas/RobotSelection/WatchVideo\nwait 0.2\n"
      "dump\n"
      "click Canvas/RobotSelection/Select\nwait 1\n"
      "dump\n",
      {}, noVideos);
  ASSERT_EQ(dumps.size(), 3u) << log;
  for (int i : {0, 1}) {
    EXPECT_TRUE(Active(dumps[i], "ServicesCanvas/NativeUtility/Toast")) << i;
    EXPECT_EQ(dumps[i]["texts"]["ServicesCanvas/NativeUtility/Toast/Text"],
              "No Video is Availble, Please Try Later.");
  }
  EXPECT_TRUE(Active(dumps[2], "RobotHero")) << "Select was reached under the toast";
}

TEST_F(FrontEndRules, TheDailyAwardFallingDueInPlayWaitsForTheSelectionScreenWhichShowsTheCards) {
  // A level started straight from the command line on the first start ever: the first-start
  // award falls due a second in. Two time-outs on the furthest level offer the unlock video,
  // whose end leads on as Next does.
  const std::string lose = "wait 40\nclick *ObjectiveDialogue/Box/OK\nwait 205\n";
  // The level played equals LevelsUnlocked, 3, which makes it the furthest one. Each pass of lose
  // waits 40 + 205 seconds to run the timer out. The first loss is answered with Restart, the
  // second with the video, and the 3 seconds after that leave room for its 0.5 second load and 1
  // second length.
  auto dumps = Play("pref ConsentValue int 2\npref LevelsUnlocked int 3\nwait 3\ndump\n" + lose +
                        "wait 2.5\nclick *LevelFailDialogue/Box/Restart\nwait 0.5\ndump\n" + lose +
                        "wait 2.5\nclick *LevelFailDialogue/Box/WatchVideo\nwait 3\ndump\n"
                        "click Canvas/DailyAwardDialogue/Window/Claim\nwait 0.5\ndump\n",
                    {"--level", "3"});
  ASSERT_EQ(dumps.size(), 4u) << log;
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Active(dumps[i], "RobotHero"));
    EXPECT_FALSE(Active(dumps[i], kAward)) << "never over play";
    EXPECT_EQ(dumps[i]["prefs"]["DailyAwardHeld"], 1);
  }
  const json& selection = dumps[2];
  EXPECT_TRUE(Active(selection, kAward));
  EXPECT_TRUE(Active(selection, kCards)) << "Next's way back shows the mission cards";
  EXPECT_FALSE(Active(selection, kModes));
  // The video opened one more level, from 3 to 4.
  EXPECT_EQ(selection["prefs"]["LevelsUnlocked"], 4);
  EXPECT_EQ(selection["prefs"]["DailyAwardHeld"], 0);
  // The coins key may be absent before the first award, and operator[] on a const object requires
  // the key to exist, so value() supplies 0.
  EXPECT_EQ(selection["prefs"].value("coins", 0), 0);
  const json& claimed = dumps[3];
  EXPECT_FALSE(Active(claimed, kAward));
  EXPECT_EQ(claimed["prefs"]["coins"], 50) << "granted once";
  EXPECT_EQ(claimed["prefs"]["totalCoinsEarned"], 50);
}

TEST_F(FrontEndRules, PlayFromTheMainMenuAsksForTheModeAndMoreAppsOpensTheAdServicesAddress) {
  // The prefs set first keep the first-start prompts out of the way of the clicks.
  auto dumps = Play(
      "pref ConsentValue int 2\npref playingForTheFirstTime int 1\nwait 0.5\n"
      "click Canvas/MainMenu/About\nwait 0.2\n"
      "click Canvas/MainMenu/AboutPanel/Window/MoreApps\nwait 0.2\n"
      "click Canvas/MainMenu/AboutPanel/Window/Back\nwait 0.5\n"
      "click Canvas/MainMenu/Play\nwait 0.2\ndump\n",
      {}, R"({"offline": true, "adStandIn": {"moreAppsUrl": "https://more.test/apps"}})");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(Active(dumps[0], kModes));
  // Play leaves the standard error of its latest run in log, where the headless program names the
  // address instead of opening it.
  EXPECT_NE(log.find("URL opener: would open https://more.test/apps"), std::string::npos) << log;
}

}  // namespace
