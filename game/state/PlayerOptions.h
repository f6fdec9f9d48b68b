#pragma once
// The options of the settings' second page, kept in the saved progress. Each read gives the
// fresh-install default for a missing value and brings a value outside its range back into it
// (a damaged or hand-edited store never hands the game an unusable setting), saying so in the
// log. The graphics preset ("graphicsQuality") and the frame cap ("FrameRateCap") belong to the
// renderer and the frame pacing, the vibration switch ("vibration") to Vibration.
#include <string_view>

#include "game/Prelude.h"

namespace game {

class PlayerOptions {
 public:
  PlayerOptions() = delete;

  static constexpr std::string_view showFrameRate = "showFrameRate";        // int 0 / 1, 0
  static constexpr std::string_view floatingJoystick = "floatingJoystick";  // int 0 / 1, 0
  static constexpr std::string_view lookSensitivity = "lookSensitivity";    // float, 1
  static constexpr std::string_view invertLook = "invertLook";              // int 0 / 1, 0
  static constexpr std::string_view buttonSize = "buttonSize";              // int percent, 100
  static constexpr std::string_view leftHanded = "leftHanded";              // int 0 / 1, 0
  static constexpr std::string_view deadZone = "joystickDeadZone";          // float, 0.1

  static constexpr float kMinLook = 0.5f, kMaxLook = 2, kDefaultLook = 1;
  static constexpr int kMinButtonSize = 80, kMaxButtonSize = 130, kDefaultButtonSize = 100;
  static constexpr float kMaxDeadZone = 0.4f, kDefaultDeadZone = 0.1f;

  static bool ShowFrameRate();
  static bool FloatingJoystick();
  static float LookSensitivity();  // a factor on the look drag and the right stick
  static bool InvertLook();
  static int ButtonSize();  // percent of the designed size
  static bool LeftHanded();
  static float DeadZone();  // fraction of the joystick's radius that reads 0

  // Each saves the value (brought into range) and raises OnChanged.
  static void SetShowFrameRate(bool on);
  static void SetFloatingJoystick(bool on);
  static void SetLookSensitivity(float factor);
  static void SetInvertLook(bool on);
  static void SetButtonSize(int percent);
  static void SetLeftHanded(bool on);
  static void SetDeadZone(float fraction);

  // After any option changed: what shows or uses one applies it at once.
  using Changed = Delegate<>;
  static inline Event<Changed> OnChanged;
};

}  // namespace game
