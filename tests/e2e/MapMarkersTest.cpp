// The HUD map's markers through the binary, while the bot plays a trio level: a spot is marked
// from the moment the mission reveals it until the robot arrives, and never two at once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

TEST(MapMarkers, ATrioLevelMarksOneSpotAtATimeFromItsRevealToTheArrival) {
  TempDir dir;
  std::string script = "pref LevelsUnlocked int 14\n";
  for (int i = 0; i < 44; ++i) script += "wait 2.5\ndump\n";
  std::ofstream(dir / "s.txt") << script;
  auto r = RunBinary({"--headless", "--autoplay", "--seed", "1", "--level", "14", "--seconds",
                      "111", "--data-dir", (dir / "data").string(), "--script",
                      (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_NE(r.stderrText.find("AutoPilot: level complete"), std::string::npos) << r.stderrText;
  std::set<std::string> marked;
  int dumps = 0;
  for (int n = 1;; ++n) {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    if (!in) break;
    const json d = json::parse(in);
    if (d["scene"] != "GamePlay" || d["run"]["currentLevel"] != 14) break;  // on to level 15
    ++dumps;
    SCOPED_TRACE(d["time"].get<double>());
    int blips = 0, points = 0;
    std::string spot;
    for (const std::string path : d["active"]) {
      blips += path == "Canvas/GamePlayUI/Map/Marker";
      const std::string tail = "/MapPoint";
      if (path.size() > tail.size() && path.ends_with(tail)) {
        ++points;
        spot = path.substr(0, path.size() - tail.size());
      }
    }
    EXPECT_LE(points, 1) << "one spot to reach at a time";
    const bool mapShown = std::find(d["active"].begin(), d["active"].end(),
                                    "Canvas/GamePlayUI/Map") != d["active"].end();
    EXPECT_EQ(blips, mapShown ? points : 0) << "the map shows the spot's own marker only";
    if (points == 1 && mapShown) marked.insert(spot.substr(spot.rfind('/') + 1));
  }
  EXPECT_GT(dumps, 30);
  // The first pick-up, then the drop spot, then the safe place were each marked in turn.
  for (const char* spot : {"PickUpSpot1", "DropSpot", "FinalSpot"})
    EXPECT_TRUE(marked.count(spot)) << spot;
}

}  // namespace
