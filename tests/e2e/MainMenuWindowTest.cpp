// The windowed game on a fresh install, as a player sees it: the consent prompt first, answered
// with a real mouse click through X (xdotool), then the main menu with its buttons in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/Picture.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace e2e;

TEST(MainMenuWindow, AFreshInstallAsksForConsentThenAClickShowsTheMainMenu) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testing_support::TempDir temp;
  // Offline, so the prompt shows its built-in text and buttons at once.
  fs::create_directories(temp / "data");
  std::ofstream(temp / "data" / "services.json") << R"({"offline": true})";

  // Where the layout puts them at 1280 x 720: Accept on the consent box, Play in the middle of the
  // menu and Settings at the bottom left.
  const int acceptX = 907, acceptY = 463, playX = 640, playY = 373, settingsX = 213,
            settingsY = 646;

  const WindowedRun run{.dir = temp.path(), .name = "", .dataDir = temp / "data"};
  WindowedRun shot = run;
  shot.name = "consent", shot.shotAt = 2;
  ASSERT_EQ(RunWindowed(shot), 0);
  Picture consent;
  ASSERT_TRUE(consent.Load(temp / "consent.png"));
  EXPECT_GT(consent.ColourCount(), 8u) << "not blank";
  EXPECT_TRUE(Green(consent.At(acceptX, acceptY))) << "the Accept button";

  WindowedRun clicked = run;
  clicked.name = "menu", clicked.shotAt = 6, clicked.clickAt = 2.5;
  clicked.clickX = acceptX, clicked.clickY = acceptY;
  clicked.clickUntilLog = "Consent Accepted";
  ASSERT_EQ(RunWindowed(clicked), 0);
  Picture menu;
  ASSERT_TRUE(menu.Load(temp / "menu.png"));
  EXPECT_TRUE(Orange(menu.At(playX, playY))) << "the Play button";
  EXPECT_TRUE(Blue(menu.At(settingsX, settingsY))) << "the Settings button";
  EXPECT_FALSE(Green(menu.At(acceptX, acceptY))) << "the consent prompt has gone";
}
