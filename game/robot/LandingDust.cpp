/*
 * Emits one burst per enabling, at the object's position at that moment.
 */
#include "game/robot/LandingDust.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void LandingDust::OnEnable() {
  if (dust) dust->EmitAt(transform().position() + Vec3::up * lift, Vec3::up, count);
}

}  // namespace game
