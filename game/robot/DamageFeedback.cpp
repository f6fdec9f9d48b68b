/*
 * Judges an enemy shot by comparing the robot's health with the last value seen, and shows sparks,
 * flash, sound and vibration when it fell. Update renews that value each frame and ShotFrom after
 * each hit, so healing between shots hides no later damage.
 */
#include "game/robot/DamageFeedback.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/NPCAttack.h"
#include "game/menus/SoundManager.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/services/Vibration.h"
#include "game/ui/DamageFlash.h"

namespace game {

void DamageFeedback::OnEnable() {
  if (!health) health = GetComponent<HeroControllerExtension>();
  lastHealth_ = health ? health->healthLeft : -1;
  NPCAttack::PlayerShotFrom.Add({this, &DamageFeedback::ShotFrom});
}

void DamageFeedback::OnDisable() {
  NPCAttack::PlayerShotFrom.Remove({this, &DamageFeedback::ShotFrom});
  if (smoke) smoke->SetActive(false);
}

void DamageFeedback::Update() {
  if (!health) return;
  lastHealth_ = health->healthLeft;
  // Smoke also goes out at zero health, not just on recovery.
  const bool low = health->NormalizedHealthValue() <= smokeBelow && health->healthLeft > 0;
  if (smoke && smoke->activeSelf() != low) smoke->SetActive(low);
}

void DamageFeedback::ShotFrom(Vector3 muzzle) {
  if (!health || health->healthLeft >= lastHealth_) return;  // the level had ended: no damage
  // Lowered at once, so a second shot in the same frame counts only if it took more health.
  lastHealth_ = health->healthLeft;
  ++hitsShown;
  const Vector3 chest = transform().position() + Vec3::up * chestHeight;
  const Vector3 toShooter = Vec3::Normalized(muzzle - chest);
  if (sparks) sparks->EmitAt(chest + toShooter * 0.7f, toShooter, 10);
  if (flash) flash->Flash(muzzle);
  if (SoundManager::instance) SoundManager::instance->PlayRobotHitSound();
  Vibration::Hit();
}

}  // namespace game
