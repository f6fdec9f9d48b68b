/*
 * Checks where elements end up and what is drawn for them. Trees are built in the TestWorld
 * callback; UiSystem::WorldRect then gives their rects in canvas units, and BuildDrawList gives
 * the draw commands in order, back to front. The size of the canvas depends on the window's shape
 * and the scale mode, so anchored rects are expected relative to that size.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::Box;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// The trace names the element, since a failure would otherwise point only at these shared lines.
void ExpectRect(const UiRect& r, float x, float y, float w, float h, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(UiLayout, AnchoredAndStretchedRectsFollowTheWindowShape) {
  struct Case {
    int width, height;
    CanvasScaleMode mode;
    float canvasWidth, canvasHeight;  // what the canvas covers, in canvas units
  } cases[] = {
      {1920, 1080, CanvasScaleMode::Expand, 1920, 1080},
      {1280, 720, CanvasScaleMode::Expand, 1920, 1080},
      {2340, 1080, CanvasScaleMode::Expand, 2340, 1080},  // a wide phone: wider canvas
      {1440, 1080, CanvasScaleMode::Expand, 1920, 1440},  // 4:3: taller canvas
      {2340, 1080, CanvasScaleMode::MatchWidthOrHeight, 2340 / std::sqrt(1.21875f),
       1080 / std::sqrt(1.21875f)},
  };
  // The Expand sizes follow from the smaller of width / 1920 and height / 1080: 1440 x 1080 gives
  // 0.75, so the canvas is 1440 / 0.75 = 1920 by 1080 / 0.75 = 1440. The last case uses the
  // geometric mean of both ratios, the root of 1.21875 x 1, about 1.104, for a canvas of about
  // 2120 x 978.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    UiTestSystem ui(c.width, c.height);
    GameObject *corner = nullptr, *panel = nullptr, *centred = nullptr, *plain = nullptr;
    TestWorld w([&](Scene&) {
      GameObject* canvas = MakeCanvas("Canvas");
      canvas->GetComponent<Canvas>()->scaleMode = c.mode;
      corner = Box(canvas, "Fire", {});
      // Anchor, offset, size and pivot. With anchor and pivot both at the bottom right, the left
      // edge is at cw - 20 - 200 = cw - 220 and the top at ch - 20 - 100 = ch - 120.
      corner->GetComponent<RectTransform>()->Set({1, 1}, {-20, -20}, {200, 100}, {1, 1});
      panel = Box(canvas, "Panel", {});
      panel->GetComponent<RectTransform>()->Stretch(10);
      centred = Box(panel, "Title", {});
      // Anchored to the panel, not the canvas: the panel's margin of 10 plus the offset of 40 puts
      // the top at 50.
      centred->GetComponent<RectTransform>()->Set({0.5f, 0}, {0, 40}, {300, 60}, {0.5f, 0});
      // Without a RectTransform it takes its parent's rect, so Title's numbers are expected again.
      plain = GameObject::Create("Plain", &centred->transform());
    });
    float cw = c.canvasWidth, ch = c.canvasHeight;
    ExpectRect(UiSystem::WorldRect(*corner), cw - 220, ch - 120, 200, 100, "bottom-right anchor");
    ExpectRect(UiSystem::WorldRect(*panel), 10, 10, cw - 20, ch - 20, "stretched with margin");
    ExpectRect(UiSystem::WorldRect(*centred), cw / 2 - 150, 50, 300, 60, "top-centre anchor");
    ExpectRect(UiSystem::WorldRect(*plain), cw / 2 - 150, 50, 300, 60, "no RectTransform");

    UiDrawList list;
    UiSystem::BuildDrawList(list, c.width, c.height);
    EXPECT_NEAR(list.canvasWidth, cw, 0.01f);
    EXPECT_NEAR(list.canvasHeight, ch, 0.01f);
    // The scale turns canvas units into window pixels, for example 1280 / 1920 = 0.667.
    EXPECT_NEAR(list.scale * cw, static_cast<float>(c.width), 0.05f);
  }
}

TEST(UiLayout, TransformScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
  UiTestSystem ui;
  GameObject *ok = nullptr, *label = nullptr;
  TestWorld w([&](Scene&) {
    GameObject* canvas = MakeCanvas("Canvas");
    ok = Box(canvas, "Ok", {});
    // Unscaled, it covers (760, 440) to (1160, 640) round the screen's centre (960, 540), which is
    // also its pivot.
    ok->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0, 0}, {400, 200});
    label = Box(ok, "Label", {20, 10, 100, 50});
    ok->transform().SetLocalScale({0.5f, 0.5f, 1});
  });
  ExpectRect(UiSystem::WorldRect(*ok), 860, 490, 200, 100, "scaled about its centre");
  // Unscaled, the label's corner is at (780, 450), which is (-180, -90) from the parent's pivot.
  // Halved, that is (-90, -45), hence (870, 495).
  ExpectRect(UiSystem::WorldRect(*label), 870, 495, 50, 25, "child scaled with it");
}

TEST(UiDrawList, DrawsCanvasesBySortingOrderThenTreeOrderAndTintsButtons) {
  UiTestSystem ui;
  Button *greyed = nullptr, *live = nullptr;
  TestWorld w([&](Scene&) {
    GameObject* top = MakeCanvas("Dialogs", 5);  // created first, drawn last
    ImageBox(top, "Dim", {0, 0, 1920, 1080}, {0, 0, 0, 0.5f});
    GameObject* hud = MakeCanvas("Hud", 0);
    ImageBox(hud, "Second", {0, 0, 10, 10});
    // Created after Second but moved to the front of the siblings: sibling order decides, not
    // creation order.
    ImageBox(hud, "First", {0, 0, 10, 10})->transform().SetSiblingIndex(0);
    ImageBox(hud, "Hidden", {0, 0, 10, 10})->gameObject().SetActive(false);
    ImageBox(hud, "Clear", {0, 0, 10, 10}, {1, 1, 1, 0});  // invisible: hit-testable, not drawn
    Image* rocket = ImageBox(hud, "Rocket", {0, 0, 10, 10}, {1, 0.5f, 1, 1});
    greyed = rocket->gameObject().AddComponent<Button>();
    greyed->interactable = false;
    live = ImageBox(hud, "Fly", {0, 0, 10, 10})->gameObject().AddComponent<Button>();
    auto* label = GameObject::Create("Text", &live->transform())->AddComponent<Text>();
    label->text = "Fly";
  });
  UiDrawList list;
  UiSystem::BuildDrawList(list, 1920, 1080);
  // First, Second, Rocket, Fly, Fly's text and Dim; Hidden and Clear add no command.
  ASSERT_EQ(list.commands.size(), 6u);
  using K = UiDrawCommand::Kind;
  EXPECT_EQ(list.commands[0].rect.width, 10);
  const Color tint = greyed->disabledTint;
  // The tint multiplies the image's colour channel by channel; the image's green of 0.5 tells that
  // apart from simply replacing the colour.
  EXPECT_EQ(list.commands[2].color, (Color{tint.r, 0.5f * tint.g, tint.b, tint.a}));
  EXPECT_EQ(list.commands[3].color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(list.commands[4].kind, K::Text);
  EXPECT_EQ(list.commands[4].text, "Fly");
  EXPECT_EQ(list.commands[5].color.a, 0.5f);  // the dialog canvas' dimmer, on top

  // First and Second are both white 10x10 quads: tell them apart by moving one.
  GameObject::Find("Hud/First")->GetComponent<RectTransform>()->anchoredPosition = {7, 0};
  UiSystem::BuildDrawList(list, 1920, 1080);
  // Command 0 has the new position, so a second build into the same list replaces its contents.
  EXPECT_EQ(list.commands[0].rect.x, 7);
}

}  // namespace
