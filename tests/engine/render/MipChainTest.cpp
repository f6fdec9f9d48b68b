/*
 * Checks HalveImage, which turns RGBA bytes into the next smaller mip level and updates the width
 * and height passed to it. Small grids compare the averages with values worked by hand, and a
 * large flat image is halved again and again down to one texel.
 */
#include "engine/render/MipChain.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

// One channel's value at every texel, the other three constant, so a level reads as a grid.
std::vector<uint8_t> Image(const std::vector<int>& red) {
  std::vector<uint8_t> rgba;
  for (int r : red) rgba.insert(rgba.end(), {static_cast<uint8_t>(r), 10, 20, 255});
  return rgba;
}
std::vector<int> Red(const std::vector<uint8_t>& rgba) {
  std::vector<int> red;
  // A texel is four bytes with red first, hence the step of 4.
  for (size_t i = 0; i < rgba.size(); i += 4) red.push_back(rgba[i]);
  return red;
}

TEST(MipChain, EachLevelAveragesTheTexelsAboveIt) {
  // The first case sums to 3, and 3 / 4 rounds to 1 where cutting off would give 0. In the 3 x 3
  // case the 99s must not count: (4 + 8 + 12 + 16) / 4 = 10.
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> red;
    int halfWidth, halfHeight;
    std::vector<int> halfRed;
  } cases[] = {
      {"2 x 2 to one texel, rounded", 2, 2, {0, 1, 1, 1}, 1, 1, {1}},
      {"4 x 2 to 2 x 1", 4, 2, {0, 0, 200, 200, 100, 100, 0, 0}, 2, 1, {50, 100}},
      {"a column halves in height only", 1, 4, {10, 30, 100, 200}, 1, 2, {20, 150}},
      {"a row halves in width only", 4, 1, {255, 255, 0, 2}, 2, 1, {255, 1}},
      {"an odd side drops its last texels", 3, 3, {4, 8, 99, 12, 16, 99, 99, 99, 99}, 1, 1, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int w = c.width, h = c.height;
    const std::vector<uint8_t> half = HalveImage(Image(c.red), w, h);
    EXPECT_EQ(w, c.halfWidth);
    EXPECT_EQ(h, c.halfHeight);
    EXPECT_EQ(Red(half), c.halfRed);
    for (size_t i = 0; i < half.size(); i += 4) {  // flat channels stay as they are
      EXPECT_EQ(half[i + 1], 10);
      EXPECT_EQ(half[i + 3], 255);
    }
  }
}

TEST(MipChain, AWideImageEndsInOneTexel) {
  int w = 2048, h = 1152, levels = 0;
  std::vector<uint8_t> level(static_cast<size_t>(w) * h * 4, 77);
  while (w > 1 || h > 1) {
    level = HalveImage(level, w, h);
    ASSERT_EQ(level.size(), static_cast<size_t>(w) * h * 4);
    ++levels;
  }
  // 2048 is 2 to the 11th. The height reaches 1 after ten halvings and must stay there for the
  // last one.
  EXPECT_EQ(levels, 11);
  EXPECT_EQ(level[0], 77);
}

}  // namespace
