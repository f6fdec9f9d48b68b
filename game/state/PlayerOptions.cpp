/*
 * Reads and writes the options straight through Prefs, with no copy kept in memory. The getters
 * correct a bad value only in what they return: the store keeps it, so each read logs the warning
 * again until a setter overwrites it. The setters bring the value into range without a warning,
 * save it and only then raise OnChanged, so a handler that reads the option back gets the new
 * value.
 */
#include "game/state/PlayerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/prefs/Prefs.h"

namespace game {
namespace {

// Any saved number other than 0 counts as on.
bool Switch(std::string_view key, bool fallback) {
  return Prefs::GetInt(key, fallback ? 1 : 0) != 0;
}

// The saved value of `key` within [lo, hi]; one outside it (or not a number) is reported and
// brought back: to the nearer end, or to the default when it is not a number at all.
float Ranged(std::string_view key, float lo, float hi, float fallback) {
  const float saved = Prefs::GetFloat(key, fallback);
  // Not-a-number fails both comparisons and so falls through to the correction.
  if (saved >= lo && saved <= hi) return saved;
  // clamp would hand not-a-number back unchanged, hence the separate test. For the look
  // sensitivity a saved 3 gives 2 and a saved 0.1 gives 0.5.
  const float used = std::isnan(saved) ? fallback : std::clamp(saved, lo, hi);
  char line[160];
  // A string_view need not end in a zero byte, so the key is printed with its length.
  std::snprintf(line, sizeof line, "The saved %.*s %g is outside %g to %g; %g is used",
                static_cast<int>(key.size()), key.data(), saved, lo, hi, used);
  Log::Warning(line);
  return used;
}

void Saved(std::string_view key, bool on) {
  Prefs::SetInt(key, on ? 1 : 0);
  PlayerOptions::OnChanged.Raise();
}

}  // namespace

bool PlayerOptions::ShowFrameRate() {
  return Switch(showFrameRate, false);
}
bool PlayerOptions::FloatingJoystick() {
  return Switch(floatingJoystick, false);
}
float PlayerOptions::LookSensitivity() {
  return Ranged(lookSensitivity, kMinLook, kMaxLook, kDefaultLook);
}
bool PlayerOptions::InvertLook() {
  return Switch(invertLook, false);
}
int PlayerOptions::ButtonSize() {
  // Same correction as Ranged but for whole percents: a saved 150 is used as 130, a saved 20 as
  // 80.
  const int saved = Prefs::GetInt(buttonSize, kDefaultButtonSize);
  if (saved >= kMinButtonSize && saved <= kMaxButtonSize) return saved;
  const int used = std::clamp(saved, kMinButtonSize, kMaxButtonSize);
  Log::Warning("The saved buttonSize " + std::to_string(saved) + " is outside " +
               std::to_string(kMinButtonSize) + " to " + std::to_string(kMaxButtonSize) + "; " +
               std::to_string(used) + " is used");
  return used;
}
bool PlayerOptions::LeftHanded() {
  return Switch(leftHanded, false);
}
float PlayerOptions::DeadZone() {
  return Ranged(deadZone, 0, kMaxDeadZone, kDefaultDeadZone);
}

void PlayerOptions::SetShowFrameRate(bool on) {
  Saved(showFrameRate, on);
}
void PlayerOptions::SetFloatingJoystick(bool on) {
  Saved(floatingJoystick, on);
}
void PlayerOptions::SetLookSensitivity(float factor) {
  // Not-a-number is saved as the default, since clamping would let it through to the store.
  Prefs::SetFloat(lookSensitivity,
                  std::isnan(factor) ? kDefaultLook : std::clamp(factor, kMinLook, kMaxLook));
  OnChanged.Raise();
}
void PlayerOptions::SetInvertLook(bool on) {
  Saved(invertLook, on);
}
void PlayerOptions::SetButtonSize(int percent) {
  Prefs::SetInt(buttonSize, std::clamp(percent, kMinButtonSize, kMaxButtonSize));
  OnChanged.Raise();
}
void PlayerOptions::SetLeftHanded(bool on) {
  Saved(leftHanded, on);
}
void PlayerOptions::SetDeadZone(float fraction) {
  Prefs::SetFloat(
      deadZone, std::isnan(fraction) ? kDefaultDeadZone : std::clamp(fraction, 0.f, kMaxDeadZone));
  OnChanged.Raise();
}

}  // namespace game
