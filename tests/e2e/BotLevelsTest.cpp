// The autoplay bot through the binary, from a fresh data folder each run: it answers the first
// start's prompts, plays a level through the player's inputs to its end dialog, presses Next and
// picks the next card; it fights the robot battles until its robot is destroyed (it stands down
// after ten waves) and goes home from the fail dialog; and a run without --level goes from the
// main menu through the training and all 17 missions in a row, then on to the first robot
// battle. Each level is its own test so they run side by side; the seed keeps the enemies'
// choices alike from run to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

struct BotRun {
  int exitCode;
  std::string log;
  json dump;
};

// `level` < 0 starts at the main menu.
BotRun Autoplay(TempDir& dir, int level, double seconds, int seed = 1) {
  std::vector<std::string> args = {"--headless", "--autoplay",
                                   "--seed",     std::to_string(seed),
                                   "--seconds",  std::to_string(seconds),
                                   "--data-dir", (dir / "data").string(),
                                   "--dump",     (dir / "d.json").string()};
  if (level >= 0) {
    // The level is the newest one the player has opened, so finishing it opens the next (the
    // robot battles are open to all).
    std::ofstream(dir / "s.txt") << "pref LevelsUnlocked int " << std::min(level, 16) << "\n";
    args.insert(args.end(),
                {"--level", std::to_string(level), "--script", (dir / "s.txt").string()});
  }
  auto r = RunBinary(args);
  BotRun run{r.exitCode, r.stderrText, {}};
  std::ifstream in(dir / "d.json");
  if (in) run.dump = json::parse(in);
  return run;
}

size_t Find(const std::string& log, const std::string& text, size_t from = 0) {
  return log.find(text, from);
}

struct BotLevel {
  int level;
  const char* end;  // the bot's line when the end dialog is in front of it
};

class BotCompletes : public testing::TestWithParam<BotLevel> {};

TEST_P(BotCompletes, TheLevelWithinItsTimerSavesProgressAndNextOpensTheNextCard) {
  const BotLevel c = GetParam();
  TempDir dir;
  BotRun run = Autoplay(dir, c.level, 200);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t done = Find(run.log, c.end);
  ASSERT_NE(done, std::string::npos) << run.log;
  EXPECT_EQ(Find(run.log.substr(0, done), "AutoPilot: level failed"), std::string::npos) << run.log;
  if (c.level < 16) {  // the robot battles after the last mission have their own panel
    EXPECT_NE(Find(run.log, "AutoPilot: choosing level " + std::to_string(c.level + 1), done),
              std::string::npos)
        << run.log;
  }
  EXPECT_GE(run.dump["prefs"]["LevelsUnlocked"].get<int>(), std::min(c.level + 1, 16))
      << "the missions open up to level 16";
  EXPECT_GT(run.dump["prefs"]["coins"].get<int>(), 50) << "more than the first-start award";
}

std::vector<BotLevel> Missions() {
  std::vector<BotLevel> levels = {{0, "AutoPilot: training complete"}};
  for (int level = 1; level <= 16; ++level) levels.push_back({level, "AutoPilot: level complete"});
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Missions, BotCompletes, testing::ValuesIn(Missions()),
                         [](const testing::TestParamInfo<BotLevel>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The robot battles never end: waves follow one another until the robot is destroyed.
class BotBattles : public testing::TestWithParam<int> {};

TEST_P(BotBattles, ClearAtLeastThreeWavesBeforeTheRobotIsDestroyedThenTheFailDialogLeadsHome) {
  TempDir dir;
  // The bot stands down after ten waves (some two and a half minutes), so even a battle it would
  // outlast ends well inside the run.
  BotRun run = Autoplay(dir, GetParam(), 400, 4);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t failed = Find(run.log, "AutoPilot: level failed (robot destroyed), going home");
  ASSERT_NE(failed, std::string::npos) << run.log;
  int waves = 0;
  for (size_t at = Find(run.log, "Robot battle: wave "); at < failed;
       at = Find(run.log, "Robot battle: wave ", at + 1))
    ++waves;
  EXPECT_GE(waves - 1, 3) << "waves destroyed before the robot was\n" << run.log;
  EXPECT_EQ(Find(run.log.substr(0, failed), "AutoPilot: level complete"), std::string::npos);
  EXPECT_NE(Find(run.log, "Back_To_MainMenu", failed), std::string::npos) << run.log;
}

INSTANTIATE_TEST_SUITE_P(RobotBattles, BotBattles, testing::Range(17, 21),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

TEST(BotCampaign, AFreshStartPlaysTheTrainingAndEveryMissionInARowThenTheRobotBattles) {
#if defined(__SANITIZE_ADDRESS__)
  // Some 27 minutes of play: beyond a test's time under the sanitizers, which check every level
  // of it through the tests above.
  GTEST_SKIP() << "the campaign is played level by level in sanitizer builds";
#endif
  TempDir dir;
  BotRun run = Autoplay(dir, -1, 1600);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  size_t at = Find(run.log, "AutoPilot: answering AcceptButton");
  ASSERT_NE(at, std::string::npos) << run.log;
  for (int level = 0; level <= 16; ++level) {
    at = Find(run.log, "AutoPilot: choosing level " + std::to_string(level), at);
    ASSERT_NE(at, std::string::npos) << "level " << level << "\n" << run.log;
    at = Find(run.log, level == 0 ? "AutoPilot: training complete" : "AutoPilot: level complete",
              at);
    ASSERT_NE(at, std::string::npos) << "level " << level << "\n" << run.log;
  }
  EXPECT_EQ(run.dump["prefs"]["LevelsUnlocked"], 16);
  // With every mission done, on to the robot battles through the contracts' cards.
  at = Find(run.log, "AutoPilot: choosing robot battle 17", at);
  ASSERT_NE(at, std::string::npos) << run.log;
  EXPECT_NE(Find(run.log, "Robot battle: wave 1 ", at), std::string::npos) << run.log;
}

}  // namespace
