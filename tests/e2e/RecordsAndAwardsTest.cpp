// Records and awards through the binary: the bot's win is kept on the records board and earns
// its award, and after a restart both screens show them; each screen opens from the main menu
// and closes by touch, by the back key and by the pad's B.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunBinary;

namespace {

// Runs the binary twice on one data folder: first the bot wins a rescue level, then a scripted
// restart opens the records and awards screens. The first run's dump supplies the expected values,
// so the second run's screens are checked against what was really stored and not against fixed
// numbers. Active looks for an exact object path among a dump's active objects, and TimeText
// rebuilds the text a records row should show. The order matters: without the first run's saved
// data the second has nothing to show.
bool Active(const json& dump, const std::string& path) {
  const auto& a = dump["active"];
  return std::find(a.begin(), a.end(), path) != a.end();
}

// Cuts to tenths without rounding: 65432 ms gives 654 tenths, so 654 / 600 = 1 minute, 65 % 60 = 5
// seconds and 4 tenths, written "1:05.4".
std::string TimeText(int milliseconds) {
  const int tenths = milliseconds / 100;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

TEST(RecordsAndAwardsBinary, TheBotsRescueIsKeptAndAwardedAndBothScreensShowItAfterARestart) {
  testing_support::TempDir temp;
  const fs::path dir = temp.path();
  // The bot plays level 1, a rescue, from a fresh install (it answers the first start's prompts).
  std::ofstream(dir / "unlock.txt") << "pref LevelsUnlocked int 1\n";
  auto played = RunBinary({"--headless", "--autoplay", "--seed", "1", "--seconds", "60", "--level",
                           "1", "--script", (dir / "unlock.txt").string(), "--data-dir",
                           (dir / "data").string(), "--dump", (dir / "play.json").string()});
  ASSERT_EQ(played.exitCode, 0) << played.stderrText;
  ASSERT_NE(played.stderrText.find("AutoPilot: level complete"), std::string::npos)
      << played.stderrText;
  EXPECT_NE(played.stderrText.find("Award unlocked: firstRescue"), std::string::npos)
      << "the banner told of it in play\n"
      << played.stderrText;
  // The unlock script has no `dump` line, so the file read is the unnumbered one named by --dump.
  const json play = json::parse(std::ifstream(dir / "play.json"));
  const json& boards = play["records"]["boards"];
  // Fatal, because the const lookup of a missing key on the next line would be undefined.
  ASSERT_TRUE(boards.contains("level1.time")) << boards;
  const int time = boards["level1.time"];
  EXPECT_GT(time, 5000);
  // Only a lower bound; the screen checks below use the stored count, whatever it is.
  EXPECT_GE(boards["rescues"].get<int>(), 1);
  EXPECT_EQ(play["records"]["awards"]["firstRescue"]["unlocked"], true);
  // The saved form of the award, an integer 1, which is what the second run has to go on.
  EXPECT_EQ(play["prefs"]["award.firstRescue.unlocked"], 1);

  // A new start on the same data: the main menu, then each screen opened and closed.
  std::ofstream(dir / "menus.txt") << "pref RateUs int 1\n"
                                      "wait 0.5\n"
                                      "click Canvas/MainMenu/LeaderBoard\nwait 0.5\ndump\n"
                                      "click Canvas/MainMenu/RecordsBoard/Back\nwait 0.3\ndump\n"
                                      "click Canvas/MainMenu/Achievements\nwait 0.5\ndump\n"
                                      "key Escape tap\nwait 1.5\ndump\n"
                                      "click Canvas/MainMenu/Achievements\nwait 0.5\n"
                                      "pad b tap\nwait 1.5\ndump\n";
  auto menus = RunBinary({"--headless", "--data-dir", (dir / "data").string(), "--script",
                          (dir / "menus.txt").string(), "--dump", (dir / "m.json").string()});
  ASSERT_EQ(menus.exitCode, 0) << menus.stderrText;
  std::vector<json> d;
  // The script has five `dump` lines; if one file were missing, parsing the unopened stream would
  // throw and fail the test.
  for (int n = 1; n <= 5; ++n)
    d.push_back(json::parse(std::ifstream(dir / ("m." + std::to_string(n) + ".json"))));

  const std::string records = "Canvas/MainMenu/RecordsBoard";
  EXPECT_TRUE(Active(d[0], records));
  EXPECT_EQ(d[0]["texts"][records + "/Missions/Level2/Time"], TimeText(time))
      << "level 1 is the second row";
  // Row Level3 stands for level 2, which has no time yet, so it shows a dash.
  EXPECT_EQ(d[0]["texts"][records + "/Missions/Level3/Time"], "-");
  EXPECT_EQ(d[0]["texts"][records + "/Battles/Rescues/Count"],
            std::to_string(boards["rescues"].get<int>()));

  EXPECT_FALSE(Active(d[1], records)) << "Back closes it";
  EXPECT_TRUE(Active(d[1], "Canvas/MainMenu/Play"));

  const std::string awards = "Canvas/MainMenu/AwardsScreen";
  EXPECT_TRUE(Active(d[2], awards));
  EXPECT_EQ(d[2]["texts"][awards + "/Cards/firstRescue/Progress"], "DONE");
  EXPECT_EQ(d[2]["fills"][awards + "/Cards/firstRescue/Bar"], 1);
  // An unfinished award shows count over target, for example "1/10" after one rescue.
  EXPECT_EQ(d[2]["texts"][awards + "/Cards/rescues10/Progress"],
            std::to_string(boards["rescues"].get<int>()) + "/10");
  EXPECT_EQ(d[2]["texts"][awards + "/Cards/robot1/Progress"], "0/1");

  // d[3] follows the Escape tap and d[4] the pad's B, with the awards screen opened again in
  // between.
  for (int closed : {3, 4}) {
    SCOPED_TRACE(closed == 3 ? "the back key" : "the pad's B");
    EXPECT_FALSE(Active(d[closed], awards));
    EXPECT_TRUE(Active(d[closed], "Canvas/MainMenu/Play"));
    EXPECT_FALSE(Active(d[closed], "ServicesCanvas/NativeUtility/ExitDialog"))
        << "the back key closed the screen, not the game";
  }
}

}  // namespace
