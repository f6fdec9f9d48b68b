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
  const Color focusColour{1, 0.85f, 0.3f, 1};
  auto focusMarks = [&](UiDrawList& list) {
    UiSystem::BuildDrawList(list, 1920, 1080);
    std::vector<size_t> marks;
    for (size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i].kind == UiDrawCommand::Kind::Quad &&
          list.commands[i].color == focusColour)
        marks.push_back(i);
    return marks;
  };
  Tap(PadButton::DpadRight);
  ASSERT_EQ(Focus(), "TL");

  // A solid button: one rim in its own rounded outline, just outside TL (100, 100, 200 x 100),
  // drawn right before it so the button covers all but the rim.
  Image* face = tl.button->GetComponent<Image>();
  face->shape = UiShape::Rounded;
  face->cornerRadius = 20;
  UiDrawList list;
  std::vector<size_t> marks = focusMarks(list);
  ASSERT_EQ(marks.size(), 1u);
  const UiDrawCommand& rim = list.commands[marks[0]];
  EXPECT_EQ(rim.shape, UiShape::Rounded);
  EXPECT_GT(rim.cornerRadius, 20);
  EXPECT_LT(rim.rect.x, 100);
  EXPECT_GT(rim.rect.x, 80) << "the rim hugs the button";
  EXPECT_GT(rim.rect.x + rim.rect.width, 300);
  ASSERT_LT(marks[0] + 1, list.commands.size());
  EXPECT_EQ(list.commands[marks[0] + 1].rect.x, 100) << "the button itself comes next";

  // A see-through button would show a rim behind it: four bars round it instead.
  face->color.a = 0.5f;
  marks = focusMarks(list);
  ASSERT_EQ(marks.size(), 4u);
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  for (size_t i : marks) {
    const UiRect& r = list.commands[i].rect;
    left = std::min(left, r.x), top = std::min(top, r.y);
    right = std::max(right, r.x + r.width), bottom = std::max(bottom, r.y + r.height);
  }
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
