/*
 * Switches the boost's visuals together; the jets are scaled from values remembered on the first
 * call that finds them, so switching repeatedly never compounds the gain.
 */
#include "game/robot/BoostEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/RadialBlur.h"
#include "game/robot/HeroControllerExtension.h"

namespace game {

void BoostEffect::RememberFlames() {
  if (!flames_.empty() || !jets) return;
  for (GameObject* o : jets->flyParticles)
    if (auto* ps = o ? o->GetComponent<ParticleSystem>() : nullptr)
      flames_.push_back({ps, ps->startColor, ps->startSize, ps->startSpeed, ps->rateOverTime});
}

void BoostEffect::SetBoost(bool on) {
  boosting_ = on;
  if (blur) blur->SetEnabled(on);
  if (speedLines) speedLines->SetActive(on);
  RememberFlames();
  const float gain = on ? flameGain : 1;
  for (const Flame& f : flames_) {
    // Alpha stays as it was: at flameGain 1.7 a red of 0.5 becomes 0.85 while the transparency is
    // unchanged.
    f.system->startColor = {f.color.r * gain, f.color.g * gain, f.color.b * gain, f.color.a};
    f.system->startSize = f.size * (on ? 1.35f : 1);
    f.system->startSpeed = f.speed * (on ? 1.5f : 1);
    f.system->rateOverTime = f.rate * (on ? 1.5f : 1);
  }
}

}  // namespace game
