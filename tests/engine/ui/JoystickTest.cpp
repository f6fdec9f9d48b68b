/*
 * Checks that a Joystick turns a finger's offset from the centre of its base into the "Horizontal"
 * and "Vertical" axes and moves its knob to match. Stick builds the controls inside a TestWorld,
 * and the tests send pointer events through UiSystem. The axes follow at once, with no frame step
 * between. Input is shared with the keyboard, so several tests also check when the joystick must
 * leave the axes alone.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestKit.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::Box;
using testing_support::ImageBox;
using testing_support::MakeCanvas;
using testing_support::TestWorld;
using testing_support::UiTestSystem;

// A base of radius 100 centred at (300, 800) with a knob; the joystick's touch zone is its base
// unless `dynamic`, when it is a wider zone the base jumps within.
struct Stick {
  Joystick* joystick = nullptr;
  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
  // Both layouts put the base at the same spot: the dynamic zone starts at y 500 and the base lies
  // 200 below that, at 700, so kCentre holds for either.
  void Build(bool dynamic = false) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* zone = dynamic ? Box(canvas, "Zone", {0, 500, 900, 580}) : canvas;
    base = ImageBox(zone, "Base", dynamic ? UiRect{200, 200, 200, 200} : UiRect{200, 700, 200, 200})
               ->gameObject()
               .GetComponent<RectTransform>();
    GameObject* k = Box(&base->gameObject(), "Knob", {});
    k->AddComponent<Image>();
    knob = k->GetComponent<RectTransform>();
    knob->Set({0.5f, 0.5f}, {0, 0}, {80, 80});
    joystick = (dynamic ? zone : &base->gameObject())->AddComponent<Joystick>();
    joystick->background = base;
    joystick->handle = knob;
    joystick->dynamicBase = dynamic;
  }
};

const Vector2 kCentre{300, 800};

// Offsets are divided by the radius of 100, and vertical is flipped because canvas y points down.
// Beyond the rim the direction is kept: (300, 400) has length 500, is cut to (60, 80) and reads
// 0.6, -0.8. One press serves all cases, since the offset is taken from the centre and not from
// the previous move.
TEST(UiJoystick, DragSetsAxesClampedToTheBaseRadiusAndMovesTheKnob) {
  struct Case {
    Vector2 offset;  // canvas units from the centre, y down
    float h, v;
  } cases[] = {{{50, 0}, 0.5f, 0},
               {{0, -100}, 0, 1},
               {{0, 40}, 0, -0.4f},
               {{300, 0}, 1, 0},
               {{300, 400}, 0.6f, -0.8f}};
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(); });
  UiSystem::PointerDown(7, kCentre);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    UiSystem::PointerMove(7, kCentre + c.offset);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-5f);
    EXPECT_NEAR(s.knob->anchoredPosition.x, c.h * 100, 1e-3f);
    EXPECT_NEAR(s.knob->anchoredPosition.y, -c.v * 100, 1e-3f);
  }
}

TEST(UiJoystick, ReleaseActsAsALiftedFingerAndLaterDragsOfThatFingerAreIgnored) {
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(); });
  UiSystem::PointerDown(1, kCentre);
  UiSystem::PointerMove(1, kCentre + Vector2{60, -80});
  // The pointer is still down here, so the joystick has to forget this finger; otherwise the next
  // move would steer again.
  s.joystick->Release();
  EXPECT_FALSE(s.joystick->IsHeld());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_EQ(s.knob->anchoredPosition, (Vector2{0, 0}));
  UiSystem::PointerMove(1, kCentre + Vector2{90, 0});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

  UiSystem::PointerUp(1, kCentre);
  UiSystem::PointerDown(1, kCentre + Vector2{0, 50});  // a new touch steers again
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
  UiSystem::PointerMove(1, {NAN, 0});  // garbled platform input changes nothing
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.5f);
  // The position is unusable but the lift itself must count, or the stick would stay held.
  UiSystem::PointerUp(1, {NAN, NAN});
  EXPECT_FALSE(s.joystick->IsHeld());
}

// The joystick shares its axes with the keyboard, so it may write them while held and once more,
// as zero, on release. Writing zero every idle frame, or when an idle stick is released, would
// cancel a held arrow key.
TEST(UiJoystick, IdleJoystickLeavesKeyboardAxesAlone) {
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(); });
  Input::SetAxis("Horizontal", 1);  // arrow key held
  w.Frames(3);
  s.joystick->Release();  // the tutorial releases an idle stick
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);

  UiSystem::PointerDown(1, kCentre + Vector2{-100, 0});
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
  UiSystem::PointerUp(1, kCentre);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // once, on release
  Input::SetAxis("Horizontal", 1);
  w.Frames(3);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
}

// Past the dead zone the rest of the radius is stretched over the full range: at 30 units, (0.3 -
// 0.2) / (1 - 0.2) = 0.125, so the axis does not jump at the edge. The knob ignores the dead zone
// and stops only at the rim.
TEST(UiJoystick, ADeadZoneReadsZeroThenRampsToTheRim) {
  struct Case {
    float x;  // canvas units right of the centre, radius 100
    float h;
  } cases[] = {{10, 0}, {20, 0}, {30, 0.125f}, {60, 0.5f}, {100, 1}, {250, 1}};
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(); });
  s.joystick->deadZone = 0.2f;
  UiSystem::PointerDown(2, kCentre);
  for (const Case& c : cases) {
    UiSystem::PointerMove(2, kCentre + Vector2{c.x, 0});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-5f) << c.x;
    EXPECT_NEAR(s.knob->anchoredPosition.x, std::min(c.x, 100.0f), 1e-3f) << "the knob follows";
  }
  UiSystem::PointerUp(2, kCentre);
}

TEST(UiJoystick, AMovedBaseIsSteeredFromItsNewCentre) {
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(); });
  UiSystem::SetWorldPosition(s.base->gameObject(), {700, 600});  // base pivot is its top-left
  EXPECT_EQ(UiSystem::WorldPosition(s.base->gameObject()), (Vector2{700, 600}));
  // The top-left is now (700, 600) and the radius 100, so the centre is (800, 700), and 50 units
  // to its right read 0.5.
  UiSystem::PointerDown(1, {800, 700});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  UiSystem::PointerMove(1, {850, 700});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FALSE(UiSystem::Raycast(kCentre).control);  // nothing left at the old spot
}

TEST(UiJoystick, DynamicBaseJumpsToTheTouchAndReturnsWhenLifted) {
  UiTestSystem ui;
  Stick s;
  TestWorld w([&](Scene&) { s.Build(true); });
  const Vector2 rest = s.base->anchoredPosition;
  UiSystem::PointerDown(1, {600, 900});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  UiRect base = UiSystem::WorldRect(s.base->gameObject());
  // The base centres itself under the finger, with its top-left at (500, 800), so the touch alone
  // reads zero and the move of 80 up then reads 0.8.
  EXPECT_EQ((Vector2{base.x + 100, base.y + 100}), (Vector2{600, 900}));
  UiSystem::PointerMove(1, {600, 820});
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
  UiSystem::PointerUp(1, {600, 820});
  EXPECT_EQ(s.base->anchoredPosition, rest);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

}  // namespace
