// The size a text is drawn at: its own where it fits, the player's larger scale only as far as the
// box allows, shrunk to fit a box made for a shorter text but never below the smallest size.
#include "engine/ui/TextScale.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Font.h"

namespace {
using engine::TextAnchor;
using engine::TextScale;

struct ScaleGuard {
  ~ScaleGuard() { TextScale::Set(1); }
};

TEST(TextScale, ATextGrowsWithTheScaleOnlyAsFarAsItsBoxAllowsAndShrinksNoFurtherThanTheFloor) {
  ASSERT_TRUE(engine::Font::Loaded());
  ScaleGuard restore;
  const float size = 40;
  const float word = engine::Font::MeasureText("BATTLE", size).x;
  const struct {
    const char* what;
    float scale;
    float boxWidth;   // in widths of "BATTLE" at its own size
    float low, high;  // the drawn size, in own sizes
    bool fits;        // its glyphs lie in the box at that size
  } cases[] = {
      {"fits: its own size", 1, 2, 1, 1, true},
      {"room to grow: the full scale", 1.25f, 2, 1.25f, 1.25f, true},
      {"some room: between", 1.25f, 1.05f, 1.01f, 1.24f, true},
      {"too narrow: shrunk to fit", 1, 0.85f, TextScale::kMinShrink, 0.99f, true},
      {"far too narrow: its own size, for the check to name", 1, 0.5f, 1, 1, false},
  };
  for (const auto& c : cases) {
    TextScale::Set(c.scale);
    const engine::UiRect box{0, 0, word * c.boxWidth + 1, size * 2};
    const float drawn = TextScale::DrawnSize("BATTLE", size, box, TextAnchor::MiddleCenter, 0);
    EXPECT_GE(drawn, size * c.low - 0.01f) << c.what;
    EXPECT_LE(drawn, size * c.high + 0.01f) << c.what;
    std::vector<engine::GlyphQuad> glyphs;
    engine::Font::LayoutUncached("BATTLE", drawn, box, TextAnchor::MiddleCenter, glyphs);
    const bool inside = glyphs.front().x0 >= box.x && glyphs.back().x1 <= box.x + box.width;
    EXPECT_EQ(inside, c.fits) << c.what;
    // A box and size scaled together (a screen moving in) keep the same ratio.
    const float doubled = TextScale::DrawnSize(
        "BATTLE", size * 2, {0, 0, box.width * 2, box.height * 2}, TextAnchor::MiddleCenter, 0);
    EXPECT_NEAR(doubled, drawn * 2, 0.05f) << c.what;
  }
  TextScale::Set(0.5f);
  EXPECT_EQ(TextScale::Get(), 1) << "a scale below 1 is taken as 1";
}

}  // namespace
