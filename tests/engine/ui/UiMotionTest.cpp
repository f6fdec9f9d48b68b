// How drawing moves and counts: screens that move in, buttons that press, numbers that count up.
// None of it moves what hit tests and the game's readers see.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAppear.h"
#include "engine/ui/UiCountUp.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::CountingButton;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// Gives the first command of that kind in drawing order, or null if there is none. The pointer
// leads into the list, so fetch it again after each BuildDrawList.
const UiDrawCommand* Find(const UiDrawList& list, UiDrawCommand::Kind kind) {
  for (const auto& c : list.commands)
    if (c.kind == kind) return &c;
  return nullptr;
}

TEST(UiMotion, AnElementMovesInFadingAndSlidingThenStaysWhereItIsLaidOut) {
  TestWorld world;
  UiTestSystem ui;
  GameObject* canvas = MakeCanvas("Canvas");
  Image* panel = ImageBox(canvas, "Panel", {100, 100, 400, 200});
  // Hidden while the component is added and set up, so that the showing below starts the move with
  // this slide and duration.
  panel->gameObject().SetActive(false);
  auto* appear = panel->gameObject().AddComponent<UiAppear>();
  appear->slide = {0, 100};
  appear->duration = 0.2f;
  panel->gameObject().SetActive(true);
  UiDrawList list;
  // 0.05 of 0.2 seconds: a quarter of the way through.
  world.Frame(0.05);
  UiSystem::BuildDrawList(list, 1920, 1080);
  const UiDrawCommand* early = Find(list, UiDrawCommand::Kind::Quad);
  ASSERT_NE(early, nullptr);
  EXPECT_LT(early->color.a, 1);
  EXPECT_GT(early->rect.y, 100) << "still sliding up into place";
  // The point is 20 units below the top edge of the final rect, which runs from y 100 to 300.
  EXPECT_EQ(UiSystem::Raycast(Vector2(300, 120)).element, &panel->gameObject())
      << "hit tests see where it ends";
  // 0.35 seconds in all, well past the duration.
  world.Seconds(0.3);
  UiSystem::BuildDrawList(list, 1920, 1080);
  const UiDrawCommand* done = Find(list, UiDrawCommand::Kind::Quad);
  EXPECT_EQ(done->color.a, 1);
  EXPECT_FLOAT_EQ(done->rect.y, 100);
  EXPECT_FLOAT_EQ(done->rect.height, 200);
}

TEST(UiMotion, APressedButtonIsDrawnSmallerWithItsLabel) {
  TestWorld world;
  UiTestSystem ui;
  GameObject* canvas = MakeCanvas("Canvas");
  CountingButton button;
  button.Build(canvas, "Play", {100, 100, 400, 200});
  // The text sits on the button's own object, so one element yields both the quad and the text
  // compared below.
  auto* label = button.button->gameObject().AddComponent<Text>();
  label->text = "PLAY";
  world.Frame();
  UiDrawList list;
  UiSystem::BuildDrawList(list, 1920, 1080);
  // Kept as plain numbers, because the list is rebuilt before they are compared.
  const float restWidth = Find(list, UiDrawCommand::Kind::Quad)->rect.width;
  const float restFont = Find(list, UiDrawCommand::Kind::Text)->fontSize;
  ASSERT_TRUE(UiSystem::PointerDown(0, {300, 200}));
  // No frame runs between the press and this build, so the smaller size must show at once and not
  // wait for time to pass.
  UiSystem::BuildDrawList(list, 1920, 1080);
  EXPECT_LT(Find(list, UiDrawCommand::Kind::Quad)->rect.width, restWidth);
  EXPECT_LT(Find(list, UiDrawCommand::Kind::Text)->fontSize, restFont);
  UiSystem::PointerUp(0, {300, 200});
  // Drawing the button smaller does not cost it the click.
  EXPECT_EQ(button.clicks, 1);
  UiSystem::BuildDrawList(list, 1920, 1080);
  EXPECT_FLOAT_EQ(Find(list, UiDrawCommand::Kind::Quad)->rect.width, restWidth);
}

TEST(UiMotion, ANumberCountsUpOnShowAndOnGainsWhileItsTextKeepsTheValue) {
  TestWorld world;
  UiTestSystem ui;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* o = testing_support::Box(canvas, "Coins", {100, 100, 400, 100});
  auto* text = o->AddComponent<Text>();
  text->text = "+500 COINS";
  o->SetActive(false);
  o->AddComponent<UiCountUp>()->duration = 0.5f;
  o->SetActive(true);
  UiDrawList list;
  // Builds the list anew on each call, so the result is the number as drawn at that moment.
  auto shown = [&] {
    UiSystem::BuildDrawList(list, 1920, 1080);
    return Find(list, UiDrawCommand::Kind::Text)->text;
  };
  world.Frame(0.1);
  const std::string early = shown();
  EXPECT_NE(early, "+500 COINS");
  // Only the digits count; the sign before them and the word after them stay in place from the
  // start.
  EXPECT_EQ(early.rfind("+", 0), 0u);
  EXPECT_NE(early.find(" COINS"), std::string::npos) << early;
  EXPECT_EQ(text->text, "+500 COINS");
  // 0.7 seconds since it was shown, past the duration of 0.5.
  world.Seconds(0.6);
  EXPECT_EQ(shown(), "+500 COINS");

  text->text = "+900 COINS";  // a gain counts on from what was shown
  world.Frame(0.1);
  const std::string rising = shown();
  EXPECT_NE(rising, "+900 COINS");
  // substr(1) drops the plus sign, and stoi stops at the space before the word. A count restarted
  // from 0 could be below 500 here.
  EXPECT_GE(std::stoi(rising.substr(1)), 500) << rising;
  world.Seconds(0.6);
  EXPECT_EQ(shown(), "+900 COINS");

  text->text = "+100 COINS";  // a fall shows at once
  // A single frame is enough, with no wait for the duration as after the gain.
  world.Frame();
  EXPECT_EQ(shown(), "+100 COINS");
}

}  // namespace
