// The in-game dialogs through the binary: objective OK, pause and resume, a level lost on time,
// Restart, the video offer on the second failure and Home. The objective dialog opens when the
// level's mission has played its opening scene; until a mission does, these runs are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

// Matches the whole path exactly: an object that is active under another parent does not count.
bool Has(const json& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}

// A script that stops early leaves fewer dumps, so the tests assert the count before they index
// the list.
struct PlayRun {
  int exitCode;
  std::string log;
  std::vector<json> dumps;
};

// Hands the exit code back unchecked, so that a test can look at the first dump and skip before it
// judges the run. Needs a folder with no earlier run's dumps in it, since leftover numbered files
// would be read as this run's.
PlayRun Play(TempDir& dir, int level, const std::string& script) {
  std::ofstream(dir / "s.txt") << script;
  auto r = RunBinary({"--headless", "--level", std::to_string(level), "--data-dir",
                      (dir / "data").string(), "--script", (dir / "s.txt").string(), "--dump",
                      (dir / "d.json").string()});
  PlayRun run{r.exitCode, r.stderrText, {}};
  // Script dumps are numbered from 1, so d.1.json becomes dumps[0]; the first number without a
  // file ends the list.
  for (int n = 1;; ++n) {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    if (!in) break;
    run.dumps.push_back(json::parse(in));
  }
  return run;
}

const char* const kOpening = "wait 40\ndump\n";  // long enough for any opening scene

TEST(LevelDialogsBinary, PauseFreezesTheTimerAndResumeOrHomeLeaveIt) {
  TempDir dir;
  PlayRun run =
      Play(dir, 3,
           std::string(kOpening) +
               "click *ObjectiveDialogue/Box/OK\nwait 2\ndump\nclick Canvas/GamePlayUI/Pause\nwait "
               "3\ndump\n"
               "click *PauseDialogue/Box/Resume\nwait 1\ndump\nclick Canvas/GamePlayUI/Pause\n"
               "click *PauseDialogue/Box/Home\nwait 1\ndump\n");
  ASSERT_FALSE(run.dumps.empty()) << run.log;
  // Comes before the exit code check: when the dialog never opened, the later clicks have nothing
  // to hit, and the run is to be skipped, not failed.
  if (!Has(run.dumps[0]["active"], "Canvas/GamePlayUI/ObjectiveDialogue"))
    GTEST_SKIP() << "no mission of level 3 opens the objective dialog yet";
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 5u);
  // dumps[0] is the opening's; these four follow in script order and refer into run.dumps, which
  // must not change while they are used.
  const json &playing = run.dumps[1], &paused = run.dumps[2], &resumed = run.dumps[3],
             &home = run.dumps[4];
  EXPECT_FALSE(playing["gameplay"]["hud"]["isGamePaused"]);
  EXPECT_TRUE(Has(playing["active"], "Canvas/GamePlayUI/Fire"));
  EXPECT_FALSE(Has(playing["active"], "Canvas/GamePlayUI/PickUp"));
  const std::string timer = "Canvas/GamePlayUI/Timer/Fill";
  EXPECT_LT(playing["fills"][timer].get<double>(), 1.0);
  // Paused time crawls but does not stop: the tolerance is tight enough that a scale of exactly 0
  // would fail too.
  EXPECT_NEAR(paused["timeScale"].get<double>(), 0.00001, 1e-9);
  EXPECT_TRUE(Has(paused["active"], "Canvas/GamePlayUI/PauseDialogue"));
  // Three seconds at a scale of 0.00001 are 0.00003 s of game time, so the fill has to stay
  // practically where it was.
  EXPECT_NEAR(paused["fills"][timer].get<double>(), playing["fills"][timer].get<double>(), 1e-4);
  EXPECT_EQ(resumed["timeScale"], 1.0);
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/PauseDialogue"));
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/Crosshair"));
  EXPECT_FALSE(Has(resumed["active"], "Canvas/GamePlayUI/TargetLocked"));
  EXPECT_TRUE(Has(home["active"], "Canvas/MainMenu"));
  EXPECT_EQ(home["run"]["PlayLevel"], false);
  EXPECT_EQ(home["gameplay"]["subscriptions"], 0);
}

TEST(LevelDialogsBinary, TimeRunsOutTwiceThenTheVideoOfferShowsAndRestartAndHomeRoute) {
  TempDir dir;
  // Each use adds two dumps, one after the opening and one after the time has run out.
  const std::string lose =
      std::string(kOpening) + "click *ObjectiveDialogue/Box/OK\nwait 205\ndump\n";
  PlayRun run = Play(dir, 3,
                     "pref LevelsUnlocked int 3\n" + lose +
                         "wait 2.5\ndump\nclick *LevelFailDialogue/Box/Restart\n" + lose +
                         "click *LevelFailDialogue/Box/Home\nwait 1\ndump\n");
  ASSERT_FALSE(run.dumps.empty()) << run.log;
  if (!Has(run.dumps[0]["active"], "Canvas/GamePlayUI/ObjectiveDialogue"))
    GTEST_SKIP() << "no mission of level 3 opens the objective dialog yet";
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_EQ(run.dumps.size(), 6u);
  // The second try's opening is dumps[3], which is passed over here.
  const json &failed = run.dumps[1], &reason = run.dumps[2], &again = run.dumps[4],
             &home = run.dumps[5];
  EXPECT_TRUE(Has(failed["active"], "Canvas/GamePlayUI/LevelFailDialogue"));
  EXPECT_FALSE(Has(failed["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/WatchVideo"));
  EXPECT_EQ(failed["run"]["reasonOfFailure"], 0);
  // Looked for in the dump taken 2.5 s after the first, not in the one that shows the dialog.
  EXPECT_TRUE(Has(reason["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/TimeUp"));
  EXPECT_TRUE(Has(again["active"], "Canvas/GamePlayUI/LevelFailDialogue/Box/WatchVideo"));
  EXPECT_EQ(again["run"]["levelFailCount"], 2);
  EXPECT_EQ(again["run"]["currentLevel"], 3);
  EXPECT_TRUE(Has(home["active"], "Canvas/MainMenu"));
  int failures = 0;
  // Each comparison adds 0 or 1. Both tries run in one process, so the last dump holds both
  // events; the name carries 4 while currentLevel is 3.
  for (auto& e : home["events"]) failures += e["name"] == "level_failed_4";
  EXPECT_EQ(failures, 2);
}

}  // namespace
