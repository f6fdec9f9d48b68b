// The settings' second page through the binary: a script opens it and sets each option as a
// player would, the dump shows what the option does at once (the preset drawn, the frame cap, the
// readout on screen, the HUD's controls where they sit, the look's factor), and a second start on
// the same data folder shows it held.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptDumps.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kPage = "Canvas/MainMenu/OptionsPanel/Window/";

// The first start's consent and daily award answered, then the settings' second page opened.
const char* const kToOptions =
    "wait 1.5\n"
    "click *ConsentPanel/*AcceptButton\n"
    "wait 0.2\n"
    "click Canvas/DailyAwardDialogue/Window/Claim\n"
    "wait 0.2\n"
    "click Canvas/MainMenu/Settings\nwait 0.2\n"
    "click Canvas/MainMenu/SettingsPanel/Window/More\nwait 0.2\n";

struct SettingsOptions : testing::Test {
  testing_support::TempDir temp;
  fs::path dir = temp.path();

  // Runs `script` with `args` on the data folder `data` of this test (made on first use: a fresh
  // install); returns the script's dumps in order.
  std::vector<json> Run(const std::string& script, std::vector<std::string> args = {},
                        const std::string& data = "data") {
    if (!fs::exists(dir / data)) {
      fs::create_directories(dir / data);
      std::ofstream(dir / data / "services.json") << R"({"offline": true})";
    }
    return testing_support::RunForDumps(dir, script, std::move(args), {}, data);
  }
  static bool Active(const json& dump, const std::string& path) {
    const auto& a = dump["active"];
    return std::find(a.begin(), a.end(), path) != a.end();
  }
};

TEST_F(SettingsOptions, GraphicsAndVibrationActAtOnceAndHoldAtTheNextStart) {
  auto dumps = Run(std::string(kToOptions) + "dump\n" + "click " + kPage +
                   "Quality/Low\n"
                   "click " +
                   kPage +
                   "FrameCap/Cap30\n"
                   "click " +
                   kPage +
                   "FrameRate/On\n"
                   "click " +
                   kPage +
                   "Vibration/Off\n"
                   "wait 1\ndump\n"
                   "click " +
                   kPage + "Back\nwait 0.2\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  const json& fresh = dumps[0];
  EXPECT_TRUE(Active(fresh, "Canvas/MainMenu/OptionsPanel"));
  EXPECT_FALSE(Active(fresh, "Canvas/MainMenu/SettingsPanel"))
      << "the second page replaces the first";
  EXPECT_EQ(fresh["render"]["quality"], "high") << "the headless renderer keeps high";
  EXPECT_EQ(fresh["frameCap"], 60);
  EXPECT_FALSE(Active(fresh, "FrameRateCanvas/FrameRate"))
      << "the readout is off on a fresh install";

  const json& set = dumps[1];
  EXPECT_EQ(set["render"]["quality"], "low");
  EXPECT_EQ(set["frameCap"], 30);
  EXPECT_TRUE(Active(set, "FrameRateCanvas/FrameRate"));
  EXPECT_EQ(set["texts"]["FrameRateCanvas/FrameRate/Text"], "60 FPS")
      << "headless frames are 1/60 s";
  EXPECT_EQ(set["prefs"]["graphicsQuality"], 0);
  EXPECT_EQ(set["prefs"]["FrameRateCap"], 30);
  EXPECT_EQ(set["prefs"]["showFrameRate"], 1);
  EXPECT_EQ(set["prefs"]["vibration"], 0);
  EXPECT_TRUE(Active(dumps[2], "Canvas/MainMenu/SettingsPanel")) << "Back shows the first page";

  // The next start: every choice holds, and the page opens showing them.
  dumps = Run(
      "wait 0.5\nclick Canvas/MainMenu/Settings\nwait 0.2\n"
      "click Canvas/MainMenu/SettingsPanel/Window/More\nwait 0.2\ndump\n"
      // A pad: the first press brings up the focus on the first row, then right and A.
      "pad dpdown tap\nwait 0.1\npad dpright tap\nwait 0.1\npad a tap\nwait 0.1\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["render"]["quality"], "low");
  EXPECT_EQ(dumps[0]["frameCap"], 30);
  EXPECT_TRUE(Active(dumps[0], "FrameRateCanvas/FrameRate"));
  EXPECT_EQ(dumps[1]["focus"], kPage + "Quality/Medium");
  EXPECT_EQ(dumps[1]["render"]["quality"], "medium");

  // Vibration switched off on the page: the fight that rumbles for firing, hits and blasts
  // (VibrationBinary) stays still.
  dumps = Run("wait 70\ndump\n", {"--level", "3", "--autoplay", "--seed", "3"});
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["rumble"], json::array());
}

// Level 3 (a fight) on a returning player's data folder, past its opening to the controls.
const char* const kToControls =
    "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n"
    "wait 31\nclick *ObjectiveDialogue/Box/OK\nwait 0.3\n";

double CentreX(const json& rect) {
  return rect[0].get<double>() + rect[2].get<double>() / 2;
}

TEST_F(SettingsOptions, ControlsSitSizeAndFloatAsChosenAndTheLookFollowsTheOptions) {
  // As designed: the fixed joystick bottom left, the buttons bottom right at full size.
  auto dumps = Run(std::string(kToControls) + "dump\n", {"--level", "3"}, "designed");
  ASSERT_EQ(dumps.size(), 1u);
  const json designed = dumps[0]["hud"];
  ASSERT_TRUE(designed.is_object()) << dumps[0];
  EXPECT_EQ(designed["buttonSize"], 100);
  EXPECT_FALSE(designed["leftHanded"]);
  EXPECT_FALSE(designed["joystick"]["floating"]);
  EXPECT_TRUE(designed["zone"].is_null());
  EXPECT_NEAR(designed["joystick"]["deadZone"].get<double>(), 0.1, 1e-6);
  EXPECT_LT(CentreX(designed["joystick"]["rect"]), 960);
  for (const char* b : {"Fire", "Fly", "Boost", "Rocket", "Equip"}) {
    EXPECT_GT(CentreX(designed["buttons"][b]["rect"]), 960) << b;
    EXPECT_EQ(designed["buttons"][b]["scale"], 1) << b;
  }
  EXPECT_EQ(dumps[0]["robot"]["lookFactor"], 1);
  EXPECT_EQ(dumps[0]["robot"]["invertLook"], false);

  // Every control option set on the page; the button size by its minus and plus: from 118 up to
  // 120, 125, 130 and no further, down to 125 and up to 130 again.
  std::string set = kToOptions;
  for (const char* line :
       {"click Joystick/Floating", "slider LookSensitivity 1.5", "click InvertLook/On",
        "slider ButtonSize 118", "click ButtonSizeUp", "click ButtonSizeUp", "click ButtonSizeUp",
        "click ButtonSizeUp", "click ButtonSizeDown", "dump", "click ButtonSizeUp",
        "click LeftHanded/On", "slider DeadZone 0.25"}) {
    const std::string l = line;
    const size_t space = l.find(' ');
    set += space == std::string::npos ? l : l.substr(0, space + 1) + kPage + l.substr(space + 1);
    set += "\n";
  }
  dumps = Run(set + "wait 0.2\n");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["prefs"]["buttonSize"], 125);
  EXPECT_EQ(dumps[0]["texts"][kPage + "ButtonSizeValue"], "125%");

  // The next level: the joystick on the right, floating on the right half; the buttons on the
  // left at 130 %; the look faster and inverted.
  dumps = Run(std::string(kToControls) +
                  "dump\ndown Canvas/GamePlayUI/JoystickZone\nwait 0.2\ndump\n"
                  "up Canvas/GamePlayUI/JoystickZone\nwait 0.2\ndump\n",
              {"--level", "3"});
  ASSERT_EQ(dumps.size(), 3u);
  const json hud = dumps[0]["hud"];
  EXPECT_EQ(hud["buttonSize"], 130);
  EXPECT_TRUE(hud["leftHanded"]);
  EXPECT_TRUE(hud["joystick"]["floating"]);
  EXPECT_NEAR(hud["joystick"]["deadZone"].get<double>(), 0.25, 1e-6);
  EXPECT_EQ(hud["zone"], json({960, 0, 960, 1080})) << "the right half";
  EXPECT_GT(CentreX(hud["joystick"]["rect"]), 960);
  for (const char* b : {"Fire", "Fly", "Boost", "Rocket", "Equip"}) {
    SCOPED_TRACE(b);
    EXPECT_LT(CentreX(hud["buttons"][b]["rect"]), 960);
    EXPECT_NEAR(hud["buttons"][b]["rect"][2].get<double>(),
                1.3 * designed["buttons"][b]["rect"][2].get<double>(), 0.01);
  }
  EXPECT_EQ(dumps[0]["robot"]["lookFactor"], 1.5);
  EXPECT_EQ(dumps[0]["robot"]["invertLook"], true);

  // A thumb on the zone's middle: the joystick comes there; lifted, it goes back to its spot.
  const json held = dumps[1]["hud"]["joystick"];
  EXPECT_TRUE(held["held"]);
  EXPECT_DOUBLE_EQ(CentreX(held["rect"]), 1440);
  EXPECT_DOUBLE_EQ(held["rect"][1].get<double>() + held["rect"][3].get<double>() / 2, 540);
  EXPECT_FALSE(dumps[2]["hud"]["joystick"]["held"]);
  EXPECT_EQ(dumps[2]["hud"]["joystick"]["rect"], hud["joystick"]["rect"]);
}

}  // namespace
