#pragma once
// What the player feels in the hands: a short rumble for a shot fired, a hit taken and a blast.
// Nothing while the saved "vibration" is 0 (the settings' switch); on by default.
#include <string_view>

namespace game {

class Vibration {
 public:
  static constexpr std::string_view key = "vibration";  // int, 1

  static bool Enabled();
  static void SetEnabled(bool on);  // the settings' switch, saved

  static void Fire();  // the minigun's rumble repeats at most every kFireGap seconds
  static void Rocket();
  static void Hit();
  static void Explosion();

  static constexpr double kFireGap = 0.12;
};

}  // namespace game
