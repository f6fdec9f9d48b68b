#pragma once
// A game controller, by SDL's names for its axes and buttons. A plugged-in pad (the desktop app's
// controller events) and a script's `pad` lines feed the same calls. The pad reaches the game as
// Input: the left stick drives "Horizontal"/"Vertical" (right and forward positive), the right
// stick the look axes "Horizontal_Touch"/"Vertical_Touch", and every button is held as the key
// "Pad_" + its name ("Pad_a", "Pad_start", ...), the triggers too ("Pad_righttrigger") once
// pressed past half way.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight
};

class Gamepad {
 public:
  static std::optional<PadAxis> AxisNamed(std::string_view sdlName);
  static std::optional<PadButton> ButtonNamed(std::string_view sdlName);
  static std::string_view Name(PadButton button);
  static std::string_view Name(PadAxis axis);
  static std::string KeyName(PadButton button);  // "Pad_a"
  static std::string KeyName(PadAxis trigger);   // "Pad_lefttrigger"

  // Sticks -1..1 (SDL's sense: right and down positive), triggers 0..1; out-of-range values are
  // clamped and non-finite ones ignored. Small stick readings inside the dead zone count as rest.
  static void SetAxis(PadAxis axis, float value);
  static void Press(PadButton button);
  static void Release(PadButton button);
  static void Tap(PadButton button);

  // True from the pad's first input until a pointer (mouse, finger) presses the screen: the
  // on-screen prompts show the pad's buttons and menus show a focus only while it holds.
  static bool InUse();
  static void PointerUsed();
  // A pad unplugged: its held sticks and buttons let go.
  static void Disconnected();

  static constexpr float kDeadZone = 0.15f;
  static constexpr float kLookRate = 0.35f;  // look-axis reading at full right-stick tilt

  static void Reset();  // tests
};

}  // namespace engine
