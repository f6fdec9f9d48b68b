// A game controller played through the binary with the script's `pad` lines, which take the same
// path as a plugged-in pad: menus by d-pad and A, the HUD by sticks and buttons, prompts shown
// only while the pad is in use.
#include <gtest/gtest.h>

#include <cmath>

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
struct Gamepad : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp.path();

  std::vector<json> Play(const std::string& script, std::vector<std::string> extra = {}) {
    std::ofstream(dir / "s.txt") << script;
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--script",
                                     (dir / "s.txt").string(),
                                     "--dump",
                                     (dir / "d.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = RunBinary(args);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<json> dumps;
    for (int n = 1; fs::exists(dir / ("d." + std::to_string(n) + ".json")); ++n)
      dumps.push_back(json::parse(std::ifstream(dir / ("d." + std::to_string(n) + ".json"))));
    return dumps;
  }
  static bool Active(const json& dump, const std::string& path) {
    const auto& a = dump["active"];
    return std::find(a.begin(), a.end(), path) != a.end();
  }
  static std::string Focus(const json& dump) {
    return dump["focus"].is_null() ? "" : dump["focus"].get<std::string>();
  }
};

const char* const kReturningPlayer = "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n";
const std::string kHud = "Canvas/GamePlayUI/";
}  // namespace

TEST_F(Gamepad, MenusAreWalkedWithTheDpadAndAUntilTheScreenIsTouched) {
  auto dumps = Play(
      "wait 1.5\n"
      "dump\n"                 // 1: nothing focused before the pad is used
      "pad a tap\nwait 0.2\n"  // the consent prompt's only button: accept
      "pad a tap\nwait 0.2\n"  // the daily award: claim
      "dump\n"                 // 2: the main menu, its first button focused
      "pad dpdown tap\nwait 0.1\n"
      "dump\n"  // 3
      "pad dpright tap\nwait 0.1\n"
      "dump\n"  // 4
      "pad dpup tap\nwait 0.1\n"
      "dump\n"  // 5: back up to the one button above
      "pad a tap\nwait 0.3\n"
      "dump\n"  // 6: PLAY took us to level selection
      "click Canvas/LevelSelection/ModeSelection/Back\nwait 0.2\n"
      "dump\n");  // 7: a touch hides the focus
  ASSERT_EQ(dumps.size(), 7u);
  EXPECT_EQ(Focus(dumps[0]), "");
  EXPECT_EQ(dumps[1]["prefs"]["ConsentValue"], 2);
  EXPECT_EQ(Focus(dumps[1]), "Canvas/MainMenu/Play");
  const std::string below = Focus(dumps[2]), right = Focus(dumps[3]);
  EXPECT_TRUE(below.starts_with("Canvas/MainMenu/") && below != "Canvas/MainMenu/Play") << below;
  EXPECT_TRUE(right.starts_with("Canvas/MainMenu/") && right != below) << right;
  EXPECT_EQ(Focus(dumps[4]), "Canvas/MainMenu/Play");
  EXPECT_TRUE(Active(dumps[5], "Canvas/LevelSelection"));
  EXPECT_FALSE(Active(dumps[5], "Canvas/MainMenu"));
  EXPECT_EQ(Focus(dumps[6]), "");
}

TEST_F(Gamepad, SticksAndButtonsDriveTheRobotAndTheHudShowsThePadsButtons) {
  auto dumps = Play(std::string(kReturningPlayer) +
                        "wait 40\n"
                        "dump\n"                 // 1: the objective, no pad yet
                        "pad a tap\nwait 0.3\n"  // A on the dialog's OK
                        "dump\n"                 // 2
                        "pad lefty -1\nwait 1\npad lefty 0\n"
                        "dump\n"  // 3: walked forward
                        "pad a tap\nwait 1\n"
                        "dump\n"  // 4: A is FLY on the HUD
                        "pad start tap\nwait 0.3\n"
                        "dump\n"  // 5: Start pauses
                        "pad b tap\nwait 0.3\n"
                        "dump\n"  // 6: B backs out of the pause dialog
                        "click Canvas/GamePlayUI/Pause\nwait 0.3\n"
                        "dump\n",  // 7: touched: the prompts hide
                    {"--level", "1"});
  ASSERT_EQ(dumps.size(), 7u);
  const std::string glyphs[] = {"Fly/PadGlyph", "Boost/PadGlyph", "Pause/PadGlyph"};
  EXPECT_TRUE(Active(dumps[0], kHud + "ObjectiveDialogue"));
  for (const auto& g : glyphs) EXPECT_FALSE(Active(dumps[0], kHud + g)) << g;
  EXPECT_FALSE(Active(dumps[1], kHud + "ObjectiveDialogue"));
  for (const auto& g : glyphs) EXPECT_TRUE(Active(dumps[1], kHud + g)) << g;
  EXPECT_EQ(dumps[1]["texts"][kHud + "Fly/PadGlyph/Text"], "A");

  // Forward is the way the robot faces (the camera turns behind it at the start), so the walk
  // is measured across the ground, not along one axis.
  auto moved = [](const json& a, const json& b) {
    return std::hypot(
        a["robot"]["position"][0].get<double>() - b["robot"]["position"][0].get<double>(),
        a["robot"]["position"][2].get<double>() - b["robot"]["position"][2].get<double>());
  };
  EXPECT_GT(moved(dumps[2], dumps[1]), 1.0) << "the left stick moves the robot";
  EXPECT_EQ(dumps[3]["robot"]["motionState"], "Fly");
  EXPECT_TRUE(Active(dumps[4], kHud + "PauseDialogue"));
  EXPECT_TRUE(Active(dumps[4], kHud + "PauseDialogue/Box/Resume/PadGlyph"));
  EXPECT_FALSE(Active(dumps[5], kHud + "PauseDialogue"));
  EXPECT_TRUE(Active(dumps[6], kHud + "PauseDialogue"));
  for (const auto& g : glyphs) EXPECT_FALSE(Active(dumps[6], kHud + g)) << g;
  EXPECT_EQ(Focus(dumps[6]), "");
}
