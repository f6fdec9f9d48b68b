/*
 * Turns a rocket's entry into the trigger into damage, sound and vibration, then a delayed
 * removal; other objects are ignored.
 */
#include "game/combat/RocketDamage_AreaHandler.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/CharacterDamage.h"
#include "game/menus/SoundManager.h"
#include "game/services/Vibration.h"

namespace game {

void RocketDamage_AreaHandler::OnTriggerEnter(Collider& other) {
  GameObject& rocket = other.gameObject();
  if (!rocket.CompareTag("Rocket")) return;
  if (isEnemy)
    if (auto* damage = gameObject().GetComponentInParent<CharacterDamage>())
      damage->ApplyDamage(kRocketDamage, Vec3::zero, Vec3::zero, &transform(), true, false);
  std::vector<MeshRenderer*> meshes;
  rocket.GetComponentsInChildren(meshes);
  // Only the renderers go off here; the object itself stays until the delay ends, so the blast
  // seems immediate although the removal is not.
  for (MeshRenderer* m : meshes) m->SetEnabled(false);
  if (SoundManager::instance) SoundManager::instance->PlayBlastSound();
  Vibration::Explosion();
  Destroy(&rocket, kRemoveDelay);
}

}  // namespace game
