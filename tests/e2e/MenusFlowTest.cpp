// The front end played through the binary with scripts: a fresh install from the main menu into
// play, and the Back paths between the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::RunBinary;

namespace {
// Drives the game binary headless with small text scripts and judges each screen by the JSON dumps
// the script asks for. A test hands Play a script that opens with kFirstStart, gets back one dump
// per `dump` line, and checks object paths with Active and saved values under "prefs". gtest
// builds a new fixture for each test, so each one starts from an empty data folder. Dumps are
// matched to script steps by position only, so adding or removing a `dump` line shifts every later
// index. `temp` must stay declared before `dir`, which is initialised from it.
struct MenusFlow : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp.path();

  // Runs `script` on a fresh install; returns the numbered dumps (its `dump` lines), in order.
  std::vector<nlohmann::json> Play(const std::string& script) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the binary opens the script.
    std::ofstream(dir / "s.txt") << script;
    // Offline, so the consent prompt shows its built-in text at once rather than waiting on a
    // fetch.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
    auto r = RunBinary({"--headless", "--data-dir", (dir / "data").string(), "--script",
                        (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns the dumps. After a failed run the callers' size checks stop the test.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<nlohmann::json> dumps;
    // Counts d.1.json, d.2.json and so on up to the first missing number. A second Play in the
    // same test would reuse the folder, with its saved progress and any higher-numbered dumps of
    // the first run.
    for (int n = 1; fs::exists(dir / ("d." + std::to_string(n) + ".json")); ++n)
      dumps.push_back(
          nlohmann::json::parse(std::ifstream(dir / ("d." + std::to_string(n) + ".json"))));
    return dumps;
  }
  // Compares whole paths, so an active child such as "Canvas/MainMenu/Play" does not count as
  // "Canvas/MainMenu". The dump is const, so it must hold "active": nlohmann's const operator[]
  // does not create a missing key.
  static bool Active(const nlohmann::json& dump, const std::string& path) {
    const auto& a = dump["active"];
    return std::find(a.begin(), a.end(), path) != a.end();
  }
};

// The first start asks for consent (its buttons show once the policy text is in) and offers the
// daily award; answer both to reach the menu below.
const char* const kFirstStart =
    "wait 1.5\n"
    "click *ConsentPanel/*AcceptButton\n"
    "wait 0.2\n"
    "click Canvas/DailyAwardDialogue/Window/Claim\n"
    "wait 0.2\n";

// Dumps, in order: the menu after the first-start prompts, the mission cards after a click on a
// locked card, robot selection, and play. The purchase clicks come after the third dump, so its
// coin label shows the balance before buying.
TEST_F(MenusFlow, AFreshInstallGoesFromTheMainMenuThroughLevelAndRobotSelectionIntoPlay) {
  auto dumps = Play(std::string(kFirstStart) +
                    "dump\n"
                    "click Canvas/MainMenu/Play\nwait 0.2\n"
                    "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
                    "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level1/Lock\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/RobotSelection/Buy\nwait 0.2\n"
                    "click Canvas/RobotSelection/ConfirmationDialogue/Window/Yes\nwait 0.2\n"
                    "click Canvas/RobotSelection/PurchaseSuccessfulDialogue/Window/Ok\nwait 0.2\n"
                    "click Canvas/RobotSelection/Select\nwait 1\n"
                    "dump\n");
  // Fatal on purpose: the indexing below would run past the end of the vector if a dump were
  // missing.
  ASSERT_EQ(dumps.size(), 4u);
  const auto& menu = dumps[0];
  EXPECT_TRUE(Active(menu, "Canvas/MainMenu"));
  EXPECT_EQ(menu["prefs"]["coins"], 50) << "the first-start award";
  EXPECT_EQ(menu["prefs"]["RateIt"], 2);

  // The script has just clicked the lock of card 1. The cards still being up shows that the click
  // did not lead on to robot selection, as the click on card 0 does next.
  const auto& locked = dumps[1];
  EXPECT_TRUE(Active(locked, "Canvas/LevelSelection/SimpleLevels"))
      << "card 1 is locked on a fresh install";
  EXPECT_TRUE(Active(locked, "Canvas/LevelSelection/SimpleLevels/LevelCards/Level1/Lock"));
  EXPECT_FALSE(Active(locked, "Canvas/LevelSelection/SimpleLevels/LevelCards/Level0/Lock"));

  const auto& robots = dumps[2];
  EXPECT_TRUE(Active(robots, "Canvas/RobotSelection"));
  EXPECT_TRUE(Active(robots, "Canvas/RobotSelection/Robots/Robot0"));
  EXPECT_EQ(robots["texts"]["Canvas/RobotSelection/TotalCoins"], "50");

  const auto& play = dumps[3];
  for (const char* group :
       {"Environment", "LevelHandler", "MainCamera", "NPC Manager", "GamePlayManager", "RobotHero"})
    EXPECT_TRUE(Active(play, group)) << group;
  EXPECT_FALSE(Active(play, "Canvas/MainMenu"));
  EXPECT_EQ(play["run"]["currentLevel"], 0);
  EXPECT_EQ(play["run"]["currentRobot"], 0);
  // Still the 50 of the daily award, although the script went through Buy, Yes and the success
  // dialog.
  EXPECT_EQ(play["prefs"]["coins"], 50) << "the walk-through spent nothing";
  EXPECT_EQ(play["prefs"]["RobotSelectionFirstTime"], 1);
}

// Dumps, in order: 0 after Back from robot selection, 1 with Contracts held down, 2 after its
// release, 3 after Back from the contracts, 4 on the main menu, 5 after Back from settings, 6 on
// the about panel, 7 after Back from it. Setting RobotSelectionFirstTime to 1 first gives the
// value the walk-through leaves behind, so Back is tried on the ordinary robot screen.
TEST_F(MenusFlow, BackPathsReturnWhereEachScreenSays) {
  auto dumps = Play(std::string(kFirstStart) +
                    // Robot selection (walk-through done) -> level selection -> mode -> main menu.
                    "pref RobotSelectionFirstTime int 1\n"
                    "click Canvas/MainMenu/Play\nwait 0.2\n"
                    "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
                    "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 0.2\n"
                    "click Canvas/RobotSelection/Back\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/LevelSelection/SimpleLevels/Back\nwait 0.2\n"
                    "down Canvas/LevelSelection/ModeSelection/Contracts\nwait 0.2\n"
                    "dump\n"
                    "up Canvas/LevelSelection/ModeSelection/Contracts\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/LevelSelection/ContractLevels/Back\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/LevelSelection/SimpleLevels/Back\nwait 0.2\n"
                    "click Canvas/LevelSelection/ModeSelection/Back\nwait 0.5\n"
                    "dump\n"
                    // Settings and about: Back reloads onto the main menu.
                    "click Canvas/MainMenu/Settings\nwait 0.2\n"
                    "slider Canvas/MainMenu/SettingsPanel/Window/MusicSlider 0.1\n"
                    "click Canvas/MainMenu/SettingsPanel/Window/Back\nwait 0.5\n"
                    "dump\n"
                    "click Canvas/MainMenu/RateUsDialog/Window/NotNow\nwait 0.2\n"
                    "click Canvas/MainMenu/About\nwait 0.2\n"
                    "dump\n"
                    "click Canvas/MainMenu/AboutPanel/Window/Back\nwait 0.5\n"
                    "dump\n");
  ASSERT_EQ(dumps.size(), 8u);
  EXPECT_TRUE(Active(dumps[0], "Canvas/LevelSelection/SimpleLevels"));
  EXPECT_FALSE(Active(dumps[0], "Canvas/LevelSelection/ModeSelection"));
  EXPECT_TRUE(Active(dumps[0], "SelectionCamera"));
  EXPECT_FALSE(Active(dumps[0], "Canvas/RobotSelection"));
  // The press is split into `down` and `up` so that a dump can fall between them: the tick shows
  // only while the button is held, and the release is what opens the contracts.
  EXPECT_TRUE(Active(dumps[1], "Canvas/LevelSelection/ModeSelection/Contracts/TickImage"))
      << "held";
  EXPECT_FALSE(Active(dumps[2], "Canvas/LevelSelection/ModeSelection/Contracts/TickImage"));
  EXPECT_TRUE(Active(dumps[2], "Canvas/LevelSelection/ContractLevels"));
  EXPECT_FALSE(Active(dumps[2], "Canvas/LevelSelection/ModeSelection"));
  // This is why the script needs one more Back, from the mission cards, before it can press Back
  // on the mode selection.
  EXPECT_TRUE(Active(dumps[3], "Canvas/LevelSelection/SimpleLevels"))
      << "Back from the robot battles lands on the mission cards";
  EXPECT_FALSE(Active(dumps[3], "Canvas/LevelSelection/ModeSelection"));
  EXPECT_TRUE(Active(dumps[4], "Canvas/MainMenu"));
  // RateIt goes up by one with each start of the main menu: 2 after the first, 3 here, 4 once
  // settings reloads it and 5 after about.
  EXPECT_EQ(dumps[4]["prefs"]["RateIt"], 3) << "the main menu started again";
  EXPECT_TRUE(Active(dumps[5], "Canvas/MainMenu"));
  EXPECT_TRUE(Active(dumps[5], "Canvas/MainMenu/RateUsDialog"))
      << "the third main-menu start reminds";
  // Read after the reload that Back causes, so the slider's value was saved and not just held by
  // the panel. The tolerance is there because 0.1 has no exact binary form.
  EXPECT_NEAR(dumps[5]["prefs"]["musicValue"].get<double>(), 0.1, 1e-6);
  EXPECT_TRUE(Active(dumps[6], "Canvas/MainMenu/AboutPanel"));
  EXPECT_TRUE(Active(dumps[7], "Canvas/MainMenu"));
  EXPECT_FALSE(Active(dumps[7], "Canvas/MainMenu/AboutPanel"));
  // The reminder came with the third start and was dismissed with NotNow; the fourth start does
  // not bring it back.
  EXPECT_FALSE(Active(dumps[7], "Canvas/MainMenu/RateUsDialog"));
  EXPECT_EQ(dumps[7]["prefs"]["RateIt"], 5);
}

// The device back key (Escape) walks the same paths: a dialog's No or OK first, then each
// screen's Back, and on the main menu the exit dialog, which the key cancels again.
TEST_F(MenusFlow, TheBackKeyAnswersEachDialogThenBacksOutScreenByScreenToTheExitDialog) {
  // One press and one dump, so d[n] below is the state after press n + 1.
  const std::string back = "back\nwait 0.5\ndump\n";
  std::string script = std::string(kFirstStart) +
                       "pref RobotSelectionFirstTime int 1\n"
                       "click Canvas/MainMenu/Play\nwait 0.2\n"
                       "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
                       "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 0.6\n"
                       "click Canvas/RobotSelection/RightArrow\nwait 0.4\n"
                       "click Canvas/RobotSelection/Buy\nwait 0.4\n" +
                       back +
                       "click Canvas/RobotSelection/Buy\nwait 0.4\n"
                       "click Canvas/RobotSelection/ConfirmationDialogue/Window/Yes\nwait 0.4\n" +
                       back;
  // These five presses give d[2] to d[6]: mission cards, mode selection, main menu, exit dialog,
  // dialog cancelled.
  for (int i = 0; i < 5; ++i) script += back;
  // With the extra second the last press comes about 2 s after the one that opened the dialog; the
  // half-second waits alone would leave about 1 s, right at the limit.
  script += "wait 1\n" + back;  // the menu asks at most once a second
  const auto d = Play(script);
  ASSERT_EQ(d.size(), 8u);
  const std::string robots = "Canvas/RobotSelection/";
  EXPECT_FALSE(Active(d[0], robots + "ConfirmationDialogue")) << "back is its No";
  // The first Buy was answered by the back key, so the daily award's 50 coins are untouched.
  EXPECT_EQ(d[0]["prefs"]["coins"], 50) << "nothing bought";
  EXPECT_FALSE(Active(d[1], robots + "NotEnoughCoinsDialogue")) << "back is its OK";
  EXPECT_TRUE(Active(d[1], "Canvas/RobotSelection"));
  EXPECT_TRUE(Active(d[2], "Canvas/LevelSelection/SimpleLevels"));
  EXPECT_FALSE(Active(d[2], "Canvas/RobotSelection"));
  EXPECT_TRUE(Active(d[3], "Canvas/LevelSelection/ModeSelection"));
  EXPECT_TRUE(Active(d[4], "Canvas/MainMenu"));
  const std::string exitDialog = "ServicesCanvas/NativeUtility/ExitDialog";
  EXPECT_FALSE(Active(d[4], exitDialog)) << "backing out of a screen does not ask to leave";
  EXPECT_TRUE(Active(d[5], exitDialog));
  EXPECT_FALSE(Active(d[6], exitDialog)) << "back is its Cancel";
  EXPECT_TRUE(Active(d[6], "Canvas/MainMenu"));
  EXPECT_TRUE(Active(d[7], exitDialog)) << "and the next press asks again";
}

}  // namespace

// The first dump falls one second into the video and the second six seconds later, when it has
// ended and closed.
TEST_F(MenusFlow, TheCoinsVideoWatchedToItsEndThroughTheOverlayPaysAHundred) {
  auto dumps = Play(std::string(kFirstStart) +
                    "pref RobotSelectionFirstTime int 1\n"
                    "click Canvas/MainMenu/Play\nwait 0.2\n"
                    "click Canvas/LevelSelection/ModeSelection/Missions\nwait 0.2\n"
                    "click Canvas/LevelSelection/SimpleLevels/LevelCards/Level0\nwait 2.5\n"
                    "click Canvas/RobotSelection/WatchVideo\nwait 1\n"
                    "dump\n"
                    "wait 6\n"
                    "dump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["timeScale"], 0) << "the game below the video is paused";
  // No coins are paid while the video is still running; the hundred appears only in the second
  // dump.
  EXPECT_EQ(dumps[0]["prefs"]["coins"], 50);
  EXPECT_EQ(dumps[1]["timeScale"], 1);
  EXPECT_EQ(dumps[1]["prefs"]["coins"], 150) << "the first-start award and the video's hundred";
  // The running total counts the daily award as well as the video: 50 + 100 = 150.
  EXPECT_EQ(dumps[1]["prefs"]["totalCoinsEarned"], 150);
}
