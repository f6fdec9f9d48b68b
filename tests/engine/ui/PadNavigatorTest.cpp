#include <gtest/gtest.h>

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/PadBinding.h"
#include "engine/ui/PadNavigator.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::CountingButton;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// A 2 x 2 menu (TL TR / BL BR), a fire button bound to the right trigger, and a button under a
// dimmer that no pad may reach.
struct PadMenu : testing::Test {
  UiTestSystem ui;
  PadNavigator navigator;
  CountingButton tl, tr, bl, br, fire, hidden;
  GameObject* dimmer = nullptr;
  TestWorld world{[this](Scene&) {
    GameObject* menu = MakeCanvas("Menu");
    tl.Build(menu, "TL", {100, 100, 200, 100});
    tr.Build(menu, "TR", {900, 120, 200, 100});
    bl.Build(menu, "BL", {100, 700, 200, 100});
    br.Build(menu, "BR", {900, 700, 200, 100});
    fire.Build(menu, "Fire", {1500, 700, 200, 200});
    PadBinding::Attach(*fire.button, PadAxis::RightTrigger);
    GameObject* over = MakeCanvas("Over", 1);
    hidden.Build(over, "Hidden", {1500, 100, 200, 100});
    dimmer = &ImageBox(over, "Dim", {1400, 0, 520, 400}, {0, 0, 0, 0.5f})->gameObject();
  }};

  PadMenu() { Gamepad::Reset(), Input::Reset(); }
  ~PadMenu() override { Gamepad::Reset(), Input::Reset(); }
  void Frame() {
    Input::CommitFrame();
    navigator.BeginFrame();
  }
  void Tap(PadButton b) {
    Gamepad::Tap(b);
    Frame();
    Frame();
  }
  std::string Focus() const {
    return UiSystem::Focus() ? UiSystem::Focus()->gameObject().name() : "";
  }
};

TEST_F(PadMenu, TheDpadWalksTheReachableButtonsAndAClicksTheFocusedOne) {
  Frame();
  EXPECT_EQ(Focus(), "") << "no focus before the pad is used";
  struct Step {
    PadButton button;
    const char* focus;
  } steps[] = {
      {PadButton::DpadDown, "TL"},   // the first move only shows the focus, on the first button
      {PadButton::DpadRight, "TR"},  // along the row although BR is as close
      {PadButton::DpadRight, "TR"},  // Hidden is under the dimmer, Fire has its own pad button
      {PadButton::DpadDown, "BR"},  {PadButton::DpadLeft, "BL"},
      {PadButton::DpadUp, "TL"},    {PadButton::DpadLeft, "TL"},
  };
  for (const Step& s : steps) {
    Tap(s.button);
    EXPECT_EQ(Focus(), s.focus) << Gamepad::Name(s.button);
  }
  Tap(PadButton::DpadDown);
  Tap(PadButton::A);
  EXPECT_EQ(bl.clicks, 1);
  EXPECT_EQ(tl.clicks + tr.clicks + br.clicks + fire.clicks + hidden.clicks, 0);

  UiSystem::PointerDown(0, {5, 5});  // the mouse: back to touch
  UiSystem::PointerUp(0, {5, 5});
  Frame();
  EXPECT_EQ(Focus(), "");
}

TEST_F(PadMenu, TheFocusIsOutlinedWhereItIsDrawn) {
  Tap(PadButton::DpadRight);
  ASSERT_EQ(Focus(), "TL");
  UiDrawList list;
  UiSystem::BuildDrawList(list, 1920, 1080);
  // Four bars of one colour enclose TL's rectangle (100, 100, 200 x 100).
  int bars = 0;
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const auto& c : list.commands) {
    if (c.kind != UiDrawCommand::Kind::Quad || c.color != Color{1, 0.85f, 0.3f, 1}) continue;
    ++bars;
    left = std::min(left, c.rect.x), top = std::min(top, c.rect.y);
    right = std::max(right, c.rect.x + c.rect.width);
    bottom = std::max(bottom, c.rect.y + c.rect.height);
  }
  EXPECT_EQ(bars, 4);
  EXPECT_LT(left, 100);
  EXPECT_LT(top, 100);
  EXPECT_GT(right, 300);
  EXPECT_GT(bottom, 200);
  EXPECT_GT(left, 60) << "the outline hugs the button";
}

TEST_F(PadMenu, ABoundButtonIsHeldWithItsTriggerAndShowsItsGlyphOnlyWhileThePadIsInUse) {
  Transform* badge = fire.button->transform().Find("PadGlyph");
  ASSERT_NE(badge, nullptr);
  GameObject* glyph = &badge->gameObject();
  Frame();
  EXPECT_FALSE(glyph->activeSelf());
  Gamepad::SetAxis(PadAxis::RightTrigger, 0.9f);
  Frame();
  EXPECT_TRUE(glyph->activeSelf());
  EXPECT_EQ(fire.downs, 1);
  EXPECT_TRUE(fire.button->pressed());
  Gamepad::SetAxis(PadAxis::RightTrigger, 0.4f);  // between the thresholds: still held
  Frame();
  EXPECT_EQ(fire.ups, 0);
  Gamepad::SetAxis(PadAxis::RightTrigger, 0);
  Frame();
  EXPECT_EQ(fire.ups, 1);

  dimmer->GetComponent<RectTransform>()->Set({0, 0}, {0, 0}, {1920, 1080}, {0, 0});
  Gamepad::SetAxis(PadAxis::RightTrigger, 1);
  Frame();
  EXPECT_EQ(fire.downs, 1) << "a covered control is not pressed";
}

}  // namespace
