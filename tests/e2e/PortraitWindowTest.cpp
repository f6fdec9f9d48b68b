// A phone held upright: on a 1080 x 2340 window the game shows its landscape frame (2340 x 1080)
// turned a quarter anticlockwise, and a click lands where the control is drawn.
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

constexpr int kShort = 1080, kLong = 2340;

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The game in a `width` x `height` window on an X server of that size, a screenshot at `shotAt`
// seconds; with `clickAt` > 0 a left click at (x, y) then.
int RunWindowed(const fs::path& dir, const std::string& name, int width, int height, double shotAt,
                double clickAt = 0, int x = 0, int y = 0) {
  const fs::path script = dir / (name + ".sh");
  std::ofstream out(script);
  out << "\"" << MR_BINARY << "\" --window " << width << "x" << height << " --data-dir '"
      << (dir / name).string() << "' --screenshot '" << (dir / (name + ".png")).string()
      << "' --at " << shotAt << " &\n";
  if (clickAt > 0)
    out << "sleep " << clickAt << "\nxdotool mousemove " << x << " " << y << " click 1\n";
  out << "wait $!\n";
  out.close();
  fs::create_directories(dir / name);
  std::ofstream(dir / name / "services.json") << R"({"offline": true})";
  const std::string cmd = "xvfb-run -a -s '-screen 0 " + std::to_string(width) + "x" +
                          std::to_string(height) + "x24' sh '" + script.string() +
                          "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Green(const unsigned char* p) {
  return p[1] > 130 && p[0] < 90 && p[2] < 100;
}
bool Orange(const unsigned char* p) {
  return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80;
}

}  // namespace

TEST(PortraitWindow, ShowsTheLandscapeFrameTurnedAndTakesClicksWhereTheyAreDrawn) {
  if (!Have("xvfb-run") || !Have("xdotool")) GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testing_support::TempDir temp;
  ASSERT_EQ(RunWindowed(temp.path(), "landscape", kLong, kShort, 2), 0);
  ASSERT_EQ(RunWindowed(temp.path(), "portrait", kShort, kLong, 2), 0);
  Picture landscape, portrait;
  ASSERT_TRUE(landscape.Load(temp / "landscape.png"));
  ASSERT_TRUE(portrait.Load(temp / "portrait.png"));
  ASSERT_EQ(portrait.width, kShort);
  ASSERT_EQ(portrait.height, kLong);

  // Window pixel (x, y) shows frame pixel (2340 - 1 - y, x): compare the consent prompts on a grid.
  int same = 0, total = 0;
  for (int y = 5; y < kLong; y += 37)
    for (int x = 5; x < kShort; x += 37) {
      const unsigned char* p = portrait.At(x, y);
      const unsigned char* l = landscape.At(kLong - 1 - y, x);
      same += std::abs(p[0] - l[0]) + std::abs(p[1] - l[1]) + std::abs(p[2] - l[2]) < 40;
      ++total;
    }
  EXPECT_GT(same, total * 95 / 100) << same << " of " << total << " points agree";

  // The Accept button, where the turned prompt shows it; a click there answers the prompt and
  // the daily reward's Claim button appears lower down.
  const int acceptX = 860, acceptY = 770, claimX = 810, claimY = 1170;
  EXPECT_TRUE(Green(portrait.At(acceptX, acceptY))) << "the Accept button";
  ASSERT_EQ(RunWindowed(temp.path(), "clicked", kShort, kLong, 6, 3.0, acceptX, acceptY), 0);
  Picture clicked;
  ASSERT_TRUE(clicked.Load(temp / "clicked.png"));
  EXPECT_FALSE(Green(clicked.At(acceptX, acceptY))) << "the consent prompt has gone";
  EXPECT_TRUE(Orange(clicked.At(claimX, claimY))) << "the daily reward's Claim button";
}
