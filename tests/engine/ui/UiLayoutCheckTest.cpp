/*
 * Lays out one canvas that mixes sound and faulty texts and controls, then checks which of them
 * CheckUiLayout reports. Each problem is a string with a message and the element's path, so the
 * test searches for substrings and also counts the whole list.
 */
#include "engine/ui/UiLayoutCheck.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::Box;
using testing_support::CountingButton;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// Matches anywhere in a string, so a path also matches longer names: "Canvas/A" is found in
// "Canvas/AboveTheTop" too. Put the message in front where that matters.
bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
  for (const std::string& p : problems)
    if (p.find(what) != std::string::npos) return true;
  return false;
}

Text* Label(GameObject* parent, const char* name, UiRect r, const char* text, float size) {
  auto* t = Box(parent, name, r)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  return t;
}

TEST(UiLayoutCheck, FindsTextsOutOfTheirBoxesOrTheScreenTinyTextsOverlapsAndControlsOffScreen) {
  TestWorld world;
  UiTestSystem ui;
  GameObject* canvas = MakeCanvas("Canvas");
  Label(canvas, "Fits", {100, 100, 600, 80}, "PLAY", 60);
  Label(canvas, "TooWide", {100, 300, 120, 80}, "MORE GAMES", 60);
  // Too many lines even at the smallest size a text may shrink to.
  Label(canvas, "TooManyLines", {100, 500, 300, 40}, "a sentence that wraps onto lines", 40);
  // The box runs from y -30 to 30, so its upper half is above the screen.
  Label(canvas, "AboveTheTop", {100, -30, 200, 60}, "START", 30);
  Label(canvas, "Tiny", {100, 700, 300, 40}, "www.example.com", 18);
  Label(canvas, "SmallestLegible", {100, 800, 300, 40}, "www.example.com", 24);
  CountingButton a, b, card, onCard, beside, off;
  a.Build(canvas, "A", {800, 100, 300, 100});
  // A ends at (1100, 200) and B starts at (1000, 150), so they share 100 x 50 units.
  b.Build(canvas, "B", {1000, 150, 300, 100});  // half over A
  card.Build(canvas, "Card", {800, 400, 300, 300});
  onCard.Build(canvas, "OnCard", {850, 600, 200, 60});  // wholly on top of the card
  // Starts at x 1200, clear of the card's right edge at 1100.
  beside.Build(canvas, "Beside", {1200, 400, 200, 100});
  off.Build(canvas, "Off", {1800, 900, 300, 100});  // past the right edge of 1920
  world.Frame();

  const auto problems = CheckUiLayout(*canvas, 1920, 1080);
  EXPECT_FALSE(Mentions(problems, "Canvas/Fits"));
  EXPECT_TRUE(Mentions(problems, "text overflows its box: Canvas/TooWide"));
  EXPECT_TRUE(Mentions(problems, "text overflows its box: Canvas/TooManyLines"));
  EXPECT_TRUE(Mentions(problems, "controls overlap: Canvas/A"));
  EXPECT_FALSE(Mentions(problems, "Canvas/OnCard"));
  EXPECT_FALSE(Mentions(problems, "Canvas/Beside"));
  EXPECT_TRUE(Mentions(problems, "control off the screen: Canvas/Off"));
  EXPECT_TRUE(Mentions(problems, "text off the screen: Canvas/AboveTheTop"));
  EXPECT_TRUE(Mentions(problems, "text too small to read on a phone: Canvas/Tiny"));
  EXPECT_FALSE(Mentions(problems, "Canvas/SmallestLegible"));
  // One problem each for TooWide, TooManyLines, AboveTheTop, Tiny, Off and the pair A and B. The
  // count catches extra reports that the searches above would miss, such as the same pair named
  // twice.
  EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);

  // Only the subtree asked about is looked at.
  EXPECT_TRUE(CheckUiLayout(beside.button->gameObject(), 1920, 1080).empty());
}

}  // namespace
