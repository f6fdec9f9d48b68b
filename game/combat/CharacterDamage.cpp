/*
 * Each hit comes in through ApplyDamage, which plays the flinch, may turn the soldier on its
 * attacker and then subtracts the damage. At zero points the number of bodies gathered by OnEnable
 * decides between Die and RagDollDie, so OnEnable has to run before the first hit. Both endings
 * take the soldier out of the registry and stop its AI.
 */
#include "game/combat/CharacterDamage.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AI.h"
#include "game/combat/NPCRegistry.h"
#include "game/combat/NPCSpawner.h"
#include "game/menus/SoundManager.h"

namespace game {

void CharacterDamage::OnEnable() {
  // The baseline is whatever hitPoints holds now, so a wounded soldier that is enabled again
  // measures its 65 % threshold from the reduced value.
  initialHitPoints = hitPoints;
  bodies.clear();
  gameObject().GetComponentsInChildren(bodies, true);
  if (!AIComponent) AIComponent = GetComponent<AI>();
}

void CharacterDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos,
                                  Transform* attacker, bool isPlayer, bool isExplosion,
                                  Rigidbody* hitBody, float bodyForce) {
  if (hitPoints <= 0) return;

  auto* anim = GetComponent<Animation>();
  ++hitCount;
  if (anim && anim->GetState("hit")) {
    // Hits 30, 60, 90 and so on fade the clip in; the others only set its wrap mode, so rapid fire
    // does not begin a new fade with each round.
    if (hitCount % 30 == 0) {
      anim->GetState("hit")->wrapMode = WrapMode::Once;
      anim->CrossFade("hit", 1.0f);
    } else {
      anim->GetState("hit")->wrapMode = WrapMode::Loop;
    }
  }

  AI* ai = AIComponent;
  // The ratio is tested before this hit is subtracted: from 100 points with 20 a hit, the tests
  // see 1.0, 0.8 and 0.6, so the third hit turns the soldier.
  if (ai && !ai->damaged && !ai->hunting && hitPoints / initialHitPoints < 0.65f && attacker &&
      !isExplosion) {
    ai->TurnOn(attacker, isPlayer);
    ai->damaged = true;
  }

  hitPoints = hitPoints - damage <= 0 ? 0 : hitPoints - damage;
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  explosionCheck = isExplosion;
  if (ai) ai->lastAttackedTime = Time::time();

  if (hitPoints > 0) return;
  if (ai && ai->vocalFx) ai->vocalFx->Stop();
  if (bodies.size() < 2)
    Die();
  else if (!ragdollActive)
    RagDollDie(hitBody, bodyForce);
}

void CharacterDamage::LeaveRegistry() {
  if (!AIComponent) return;
  if (auto* registry = NPCRegistry::Find()) registry->UnregisterNPC(AIComponent);
  if (AIComponent->spawned)
    if (auto* spawner = NPCSpawner::Find()) spawner->NpcDied(AIComponent);
}

void CharacterDamage::Die() {
  // The mini-gun and the rockets pick targets by the "Enemy" tag, so the body must lose it while
  // the death clip still plays.
  gameObject().SetTag("Untagged");
  EnemyKilled.Raise();
  if (auto* anim = GetComponent<Animation>(); anim && anim->GetState("death")) {
    anim->GetState("death")->wrapMode = WrapMode::ClampForever;
    anim->CrossFade("death", timeForTransition);
  }
  Destroy(&gameObject(), BodyDestroyTime);
  if (dieSound && SoundManager::instance) SoundManager::instance->PlayEnemyDieSound();
  LeaveRegistry();
  if (AIComponent) AIComponent->StopBehaviour();
}

void CharacterDamage::RagDollDie(Rigidbody* hitBody, float bodyForce) {
  ragdollActive = ragdollState = true;
  if (dieSound && SoundManager::instance) SoundManager::instance->PlayEnemyDieSound();
  LeaveRegistry();
  if (auto* anim = GetComponent<Animation>()) {
    anim->Stop();
    anim->SetEnabled(false);
  }
  if (AIComponent) AIComponent->StopBehaviour();
  if (auto* agent = GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
  // Forces do not move a kinematic body, so the bodies are released before the impulse below.
  for (Rigidbody* body : bodies) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  if (hitBody && bodyForce != 0) {
    Vector3 dir = attackDir2 == Vector3(0) ? transform().forward() * -1.0f : attackDir2;
    hitBody->AddForce(Vec3::Normalized(dir) * bodyForce, ForceMode::Impulse);
  }
}

}  // namespace game
