/*
 * Feeds raw pad readings into Gamepad and reads them back through Input, as game axes for the
 * sticks and as held keys for triggers and buttons. Axes are read straight after a reading, while
 * keys are read after CommitFrame. Both classes hold shared state, so each test resets them before
 * and after.
 */
#include "engine/input/Gamepad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"

namespace {
using namespace engine;

TEST(Gamepad, SticksReachTheGameAxesPastTheDeadZone) {
  Gamepad::Reset(), Input::Reset();
  // The value 0.575 giving 0.5 fits a dead zone of 0.15 with the rest stretched to full range:
  // (0.575 - 0.15) / 0.85 = 0.5.
  struct Case {
    PadAxis axis;
    float value;
    const char* gameAxis;
    float expected;
  } cases[] = {
      {PadAxis::LeftX, 0.1f, "Horizontal", 0},  // resting noise
      {PadAxis::LeftX, 1, "Horizontal", 1},
      {PadAxis::LeftX, -1, "Horizontal", -1},
      {PadAxis::LeftX, 0.575f, "Horizontal", 0.5f},  // rescaled past the dead zone
      {PadAxis::LeftY, -1, "Vertical", 1},           // pushed away is forward
      {PadAxis::RightY, 1, "Vertical_Touch", -Gamepad::kLookRate},
      {PadAxis::RightX, 7, "Horizontal_Touch", Gamepad::kLookRate},  // clamped
  };
  for (const Case& c : cases) {
    // A reading stays until it is replaced, so the sticks are centred before each case.
    for (PadAxis stick : {PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY})
      Gamepad::SetAxis(stick, 0);
    Gamepad::SetAxis(c.axis, c.value);
    EXPECT_NEAR(Input::GetAxis(c.gameAxis), c.expected, 1e-4f)
        << Gamepad::Name(c.axis) << " " << c.value;
  }
  // Relies on the last case above, which left this stick at its full rate.
  Gamepad::SetAxis(PadAxis::RightX, std::nanf(""));  // a garbled reading changes nothing
  EXPECT_NEAR(Input::GetAxis("Horizontal_Touch"), Gamepad::kLookRate, 1e-4f);
  EXPECT_FALSE(Gamepad::AxisNamed("lefttriggers"));
  EXPECT_EQ(Gamepad::ButtonNamed("dpleft"), PadButton::DpadLeft);
  Gamepad::Reset(), Input::Reset();
}

TEST(Gamepad, ATriggerHoldsItsKeyPastHalfWayAndLetsGoBelowAThird) {
  Gamepad::Reset(), Input::Reset();
  const std::string key = Gamepad::KeyName(PadAxis::LeftTrigger);
  // The value 0.4 comes twice with different answers: between the two thresholds the key keeps its
  // state, so a trigger hovering there does not flicker.
  struct Step {
    float value;
    bool held;
  } steps[] = {{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.2f, false}, {1, true}, {0, false}};
  for (const Step& s : steps) {
    Gamepad::SetAxis(PadAxis::LeftTrigger, s.value);
    Input::CommitFrame();
    EXPECT_EQ(Input::GetKey(key), s.held) << s.value;
  }
  Gamepad::SetAxis(PadAxis::LeftTrigger, 1);
  Gamepad::Press(PadButton::A);
  Input::CommitFrame();
  // No release readings follow an unplugging, so this call alone has to let go of both the
  // trigger's key and the button's.
  Gamepad::Disconnected();  // unplugged while held
  Input::CommitFrame();
  EXPECT_FALSE(Input::GetKey(key));
  EXPECT_FALSE(Input::GetKey(Gamepad::KeyName(PadButton::A)));
  EXPECT_FALSE(Gamepad::InUse());
  Gamepad::Reset(), Input::Reset();
}

}  // namespace
