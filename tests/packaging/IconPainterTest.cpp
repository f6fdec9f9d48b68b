#include "packaging/icon/IconPainter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, int size, float x, float y) {
  const size_t i = (static_cast<size_t>(y * size) * size + static_cast<size_t>(x * size)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// At every size the emblem reads the same: a transparent corner, a blue square, an orange
// helmet and a cyan visor in its middle.
TEST(IconPainter, EverySizeShowsTheVisoredHeadOnABlueSquare) {
  for (int size : {16, 32, 48, 64, 128, 256, 512}) {
    const std::vector<uint8_t> icon = packaging::PaintIcon(size);
    ASSERT_EQ(icon.size(), static_cast<size_t>(size) * size * 4);
    const std::string at = std::to_string(size) + " px";
    EXPECT_EQ(At(icon, size, 0, 0).a, 0) << at;
    const Pixel square = At(icon, size, 0.12f, 0.85f);
    EXPECT_EQ(square.a, 255) << at;
    EXPECT_GT(square.b, square.r + 60) << at;
    const Pixel helmet = At(icon, size, 0.5f, 0.62f);
    EXPECT_GT(helmet.r, helmet.b + 80) << at;
    EXPECT_GT(helmet.r, helmet.g) << at;
    const Pixel visor = At(icon, size, 0.56f, 0.48f);
    EXPECT_GT(visor.g, 150) << at;
    EXPECT_GT(visor.b, visor.r + 80) << at;
  }
}

}  // namespace
