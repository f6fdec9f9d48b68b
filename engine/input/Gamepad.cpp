/*
 * Turns pad readings into named Input axes and key events. SetAxis stores a clamped value and then
 * publishes it: a stick goes out as a pair, since its dead zone depends on both axes, while a
 * trigger becomes a key press or release. Buttons go straight to Input's queue. One static state
 * holds the last axis values, the triggers' held flags and whether the pad is in use.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {
// A name's position here is its PadAxis value, since the two are converted by a plain cast: list
// and enum must keep the same order. The button list below is tied to PadButton in the same way.
constexpr std::array<std::string_view, 6> kAxisNames = {"leftx",  "lefty",       "rightx",
                                                        "righty", "lefttrigger", "righttrigger"};
constexpr std::array<std::string_view, 12> kButtonNames = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};

struct State {
  std::array<float, 6> axes{};
  std::array<bool, 2> triggerHeld{};
  bool inUse = false;
};
State& S() {
  static State s;
  return s;
}

float Raw(PadAxis a) {
  return S().axes[static_cast<size_t>(a)];
}

// Radial dead zone, rescaled so the live range still reaches 1.
std::pair<float, float> Stick(PadAxis x, PadAxis y) {
  float sx = Raw(x), sy = Raw(y);
  float len = std::sqrt(sx * sx + sy * sy);
  if (len <= Gamepad::kDeadZone) return {0, 0};
  // A stick at 0.575 along one axis gives (0.575 - 0.15) / 0.85 = 0.5, and a corner reading longer
  // than 1 is capped at length 1. Dividing by len keeps the direction.
  float scale = std::min(1.f, (len - Gamepad::kDeadZone) / (1 - Gamepad::kDeadZone)) / len;
  return {sx * scale, sy * scale};
}

void Publish(PadAxis axis) {
  switch (axis) {
    case PadAxis::LeftX:
    case PadAxis::LeftY: {
      auto [x, y] = Stick(PadAxis::LeftX, PadAxis::LeftY);
      Input::SetAxis("Horizontal", x);
      Input::SetAxis("Vertical", -y);  // the pad's down is positive, the game's forward is
      break;
    }
    case PadAxis::RightX:
    case PadAxis::RightY: {
      auto [x, y] = Stick(PadAxis::RightX, PadAxis::RightY);
      Input::SetAxis("Horizontal_Touch", x * Gamepad::kLookRate);
      Input::SetAxis("Vertical_Touch", -y * Gamepad::kLookRate);
      break;
    }
    case PadAxis::LeftTrigger:
    case PadAxis::RightTrigger: {
      // Held past half way, let go below a third: a trigger resting near the middle does not
      // chatter.
      size_t t = axis == PadAxis::LeftTrigger ? 0 : 1;
      // The flag remembers the last key event sent: readings of 0.6, 0.4 and 0.3 press at 0.6,
      // stay held at 0.4 and release at 0.3.
      bool& held = S().triggerHeld[t];
      float v = Raw(axis);
      if (!held && v > 0.5f)
        held = true, Input::PressKey(Gamepad::KeyName(axis));
      else if (held && v < 0.33f)
        held = false, Input::ReleaseKey(Gamepad::KeyName(axis));
      break;
    }
  }
}
}  // namespace

std::optional<PadAxis> Gamepad::AxisNamed(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (kAxisNames[i] == name) return static_cast<PadAxis>(i);
  return std::nullopt;
}
std::optional<PadButton> Gamepad::ButtonNamed(std::string_view name) {
  for (size_t i = 0; i < kButtonNames.size(); ++i)
    if (kButtonNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}
std::string_view Gamepad::Name(PadButton b) {
  return kButtonNames[static_cast<size_t>(b)];
}
std::string_view Gamepad::Name(PadAxis a) {
  return kAxisNames[static_cast<size_t>(a)];
}
std::string Gamepad::KeyName(PadButton b) {
  return "Pad_" + std::string(Name(b));
}
std::string Gamepad::KeyName(PadAxis a) {
  return "Pad_" + std::string(Name(a));
}

void Gamepad::SetAxis(PadAxis axis, float value) {
  // A NaN would pass through the clamp and stay stored in the axis.
  if (!std::isfinite(value)) return;
  bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  value = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
  S().axes[static_cast<size_t>(axis)] = value;
  // Stick noise at rest is not the player picking the pad up.
  if (std::abs(value) > kDeadZone) S().inUse = true;
  Publish(axis);
}
void Gamepad::Press(PadButton b) {
  S().inUse = true;
  Input::PressKey(KeyName(b));
}
void Gamepad::Release(PadButton b) {
  Input::ReleaseKey(KeyName(b));
}
void Gamepad::Tap(PadButton b) {
  S().inUse = true;
  Input::TapKey(KeyName(b));
}

bool Gamepad::InUse() {
  return S().inUse;
}
void Gamepad::PointerUsed() {
  S().inUse = false;
}

void Gamepad::Disconnected() {
  // Going through SetAxis also recentres the published axes and releases a held trigger. Releases
  // of buttons that are not held have no effect when Input commits them.
  for (size_t i = 0; i < kAxisNames.size(); ++i) SetAxis(static_cast<PadAxis>(i), 0);
  for (size_t i = 0; i < kButtonNames.size(); ++i) Release(static_cast<PadButton>(i));
  S().inUse = false;
}

void Gamepad::Reset() {
  S() = State{};
}

}  // namespace engine
