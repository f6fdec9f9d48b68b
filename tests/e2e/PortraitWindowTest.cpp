// A phone held upright: on a 1080 x 2340 window the game shows its landscape frame (2340 x 1080)
// turned a quarter anticlockwise, and a click lands where the control is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/Picture.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

constexpr int kShort = 1080, kLong = 2340;

// A run of its own: a fresh, offline data folder and a `width` x `height` window.
WindowedRun Fresh(const testing_support::TempDir& temp, const char* name, int width, int height,
                  double shotAt) {
  fs::create_directories(temp / name);
  std::ofstream(temp / name / "services.json") << R"({"offline": true})";
  return {.dir = temp.path(),
          .name = name,
          .dataDir = temp / name,
          .shotAt = shotAt,
          .width = width,
          .height = height};
}

}  // namespace

TEST(PortraitWindow, ShowsTheLandscapeFrameTurnedAndTakesClicksWhereTheyAreDrawn) {
  if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is missing";
  testing_support::TempDir temp;
  ASSERT_EQ(RunWindowed(Fresh(temp, "landscape", kLong, kShort, 2)), 0);
  ASSERT_EQ(RunWindowed(Fresh(temp, "portrait", kShort, kLong, 2)), 0);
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
  const int acceptX = 694, acceptY = 770, claimX = 810, claimY = 1170;
  EXPECT_TRUE(Green(portrait.At(acceptX, acceptY))) << "the Accept button";
  WindowedRun click = Fresh(temp, "clicked", kShort, kLong, 6);
  click.clickAt = 2.5, click.clickX = acceptX, click.clickY = acceptY;
  click.clickUntilLog = "Consent Accepted";
  ASSERT_EQ(RunWindowed(click), 0);
  Picture clicked;
  ASSERT_TRUE(clicked.Load(temp / "clicked.png"));
  EXPECT_FALSE(Green(clicked.At(acceptX, acceptY))) << "the consent prompt has gone";
  EXPECT_TRUE(Orange(clicked.At(claimX, claimY))) << "the daily reward's Claim button";
}
