#include "game/services/Vibration.h"

#include "engine/core/Time.h"
#include "engine/platform/Rumble.h"
#include "engine/prefs/Prefs.h"

namespace game {
bool Vibration::Enabled() {
  return engine::Prefs::GetInt(key, 1) != 0;
}
void Vibration::SetEnabled(bool on) {
  engine::Prefs::SetInt(key, on ? 1 : 0);
}

void Vibration::Fire() {
  // Held fire calls this every frame; the motors get one short buzz per gap, not a blur.
  static double last = -1e9;
  const double now = engine::Time::unscaledTime();
  if (now >= last && now - last < kFireGap) return;
  last = now;
  if (Enabled()) engine::Rumble::Play("fire", 0.25f, 40);
}
void Vibration::Rocket() {
  if (Enabled()) engine::Rumble::Play("fire", 0.5f, 120);
}
void Vibration::Hit() {
  if (Enabled()) engine::Rumble::Play("hit", 0.6f, 150);
}
void Vibration::Explosion() {
  if (Enabled()) engine::Rumble::Play("explosion", 1.f, 350);
}

}  // namespace game
