// The windowed game on a fresh install, as a player sees it: the consent prompt first, answered
// with a real mouse click through X (xdotool), then the main menu with its buttons in place.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/Picture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using e2e::Picture;

namespace {

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts the game on its own X server through a small shell script; `clickAt` > 0 seconds after
// its window has appeared (a busy machine can take seconds to open it) clicks the left button at
// (x, y). The game saves a screenshot at `shotAt` seconds and quits.
int RunWindowed(const fs::path& dir, const std::string& name, double shotAt, double clickAt = 0,
                int x = 0, int y = 0) {
  const fs::path script = dir / (name + ".sh");
  std::ofstream out(script);
  out << "\"" << MR_BINARY << "\" --data-dir '" << (dir / "data").string() << "' --screenshot '"
      << (dir / (name + ".png")).string() << "' --at " << shotAt << " &\n";
  if (clickAt > 0)
    out << "timeout 30 xdotool search --sync --name 'Mech Rescue' >/dev/null\nsleep " << clickAt
        << "\nxdotool mousemove " << x << " " << y << " click 1\n";
  out << "wait $!\n";
  out.close();
  const std::string cmd =
      "xvfb-run -a -s '-screen 0 1280x720x24' sh '" + script.string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Orange(const unsigned char* p) {
  return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80;
}
bool Green(const unsigned char* p) {
  return p[1] > 130 && p[0] < 90 && p[2] < 100;
}
bool Blue(const unsigned char* p) {
  return p[2] > 160 && p[0] < 100;
}

}  // namespace

TEST(MainMenuWindow, AFreshInstallAsksForConsentThenAClickShowsTheMainMenu) {
  if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testing_support::TempDir temp;
  // Offline, so the prompt shows its built-in text and buttons at once.
  fs::create_directories(temp / "data");
  std::ofstream(temp / "data" / "services.json") << R"({"offline": true})";

  // Where the layout puts them at 1280 x 720: Accept on the consent box, Play in the middle of the
  // menu and Settings at the bottom left.
  const int acceptX = 907, acceptY = 573, playX = 640, playY = 373, settingsX = 213,
            settingsY = 646;

  ASSERT_EQ(RunWindowed(temp.path(), "consent", 2), 0);
  Picture consent;
  ASSERT_TRUE(consent.Load(temp / "consent.png"));
  EXPECT_GT(consent.ColourCount(), 8u) << "not blank";
  EXPECT_TRUE(Green(consent.At(acceptX, acceptY))) << "the Accept button";

  ASSERT_EQ(RunWindowed(temp.path(), "menu", 6, 2.5, acceptX, acceptY), 0);
  Picture menu;
  ASSERT_TRUE(menu.Load(temp / "menu.png"));
  EXPECT_TRUE(Orange(menu.At(playX, playY))) << "the Play button";
  EXPECT_TRUE(Blue(menu.At(settingsX, settingsY))) << "the Settings button";
  EXPECT_FALSE(Green(menu.At(acceptX, acceptY))) << "the consent prompt has gone";
}
