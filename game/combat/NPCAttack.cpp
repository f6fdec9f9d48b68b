/*
 * Fires a soldier's gun in bursts and traces each shot. A shot let off by Fire clears
 * doneShooting, after which Update keeps calling Fire until the burst is spent or the robot is no
 * longer the target. Fire spaces the shots by fireRate, and FireOneShot casts the ray and raises
 * the player's damage events. Update, Fire and LateUpdate all time themselves from shootStartTime.
 */
#include "game/combat/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AI.h"
#include "game/menus/SoundManager.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/state/GameConstants.h"

namespace game {
namespace {

// Within this distance a soldier aims at the spot itself: no spread, no eye-height raise.
constexpr float kPointBlank = 2.5f;

// The object a hit stands for: the collider's own, else the body it is part of.
bool IsDamageablePlayer(const RaycastHit& hit) {
  for (GameObject* o : {hit.gameObject, hit.rigidbody ? &hit.rigidbody->gameObject() : nullptr})
    if (o && o->CompareTag("Player") && o->GetComponent<HeroControllerExtension>()) return true;
  return false;
}

}  // namespace

void NPCAttack::OnEnable() {
  myTransform = &transform();
  if (muzzleFlash) muzzleFlashTransform = &muzzleFlash->transform();
  if (!AIComponent) AIComponent = GetComponent<AI>();
  if (!gunAudio) gunAudio = GetComponent<AudioSource>();
  // Dates the last shot two intervals back, so the first one is not held up and the muzzle flash
  // does not count as fresh.
  shootStartTime = -2 * fireRate;
}

void NPCAttack::Update() {
  const float now = Time::time();
  if (now - shootStartTime > fireRate) shooting = false;
  // A burst carries on only against the robot; with another soldier as target, or while an
  // objective is being read, Update ends it.
  const bool atPlayer = AIComponent && AIComponent->target &&
                        AIComponent->target == AIComponent->playerTransform &&
                        !GameConstants::isReadingObjective;
  if (!doneShooting && shotsFired < burstShots + randShotsAmt && atPlayer) {
    Fire();
    // The extra shots are drawn once a burst, after its first call to Fire here, so the length
    // does not change from frame to frame.
    if (!randBurstState) {
      randShotsAmt = Random::Range(0, randomShots);
      randBurstState = true;
    }
  } else {
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
  }
}

void NPCAttack::Fire() {
  if (reloading) {
    shooting = false;
    return;
  }
  if (shooting) {
    // When the interval is over this call only frees the gun; the shot itself waits for the next
    // call.
    if (Time::time() - shootStartTime > fireRate) shooting = false;
    return;
  }
  FireOneShot();
  shootStartTime = Time::time();
  shooting = true;
  doneShooting = false;
}

void NPCAttack::FireOneShot() {
  AI& ai = *AIComponent;
  Vector3 aim = ai.lastVisibleTargetPosition;
  if (Vec3::Distance(myTransform->position(), aim) > kPointBlank) {
    // The spread is a distance at the aim point, not an angle: 0.5 units sideways is about 5.7
    // degrees off at 5 units but 1.4 degrees at 20.
    aim += Vector3(Random::Range(-inaccuracy, inaccuracy), Random::Range(-inaccuracy, inaccuracy),
                   Random::Range(-inaccuracy, inaccuracy));
    if (!ai.TargetAIComponent && ai.playerObj)
      aim += ai.playerObj->transform().up() * ai.targetEyeHeight;
  }
  targetPos = aim;
  rayOrigin = myTransform->position() + myTransform->up() * ai.eyeHeight;
  targetDir = Vec3::Normalized(aim - rayOrigin);

  // The ray ends at the aim point, so nothing beyond it is hit. The loop below takes the first hit
  // that is not the soldier's own, which relies on hits being ordered nearest first.
  Physics::RaycastAll(rayOrigin, targetDir, hits, Vec3::Distance(aim, rayOrigin), ai.searchMask,
                      QueryTriggerInteraction::Ignore);
  hitObject = false;
  const RaycastHit* hit = nullptr;
  for (const RaycastHit& h : hits) {
    if (h.gameObject && h.gameObject->transform().IsChildOf(*myTransform)) continue;
    hit = &h;
    break;
  }
  // With damage at 10 a shot costs between 10 and 20.
  damageAmt = Random::Range(damage, damage * 2);
  if (hit) {
    hitObject = true;
    if (hit->rigidbody && !hit->rigidbody->isKinematic())
      hit->rigidbody->AddForceAtPosition(targetDir * force / (Time::fixedDeltaTime() * 100),
                                         hit->point);
    const bool player = IsDamageablePlayer(*hit);
    if (player) {
      ConsumePlayerHealth.Raise(damageAmt);
      PlayerShotFrom.Raise(rayOrigin);
    }
    ParticleSystem* impact =
        player || (hit->rigidbody && !hit->rigidbody->isKinematic()) ? impactSparks : impactDust;
    if (impact) impact->EmitAt(hit->point, hit->normal - targetDir * 0.3f, player ? 6 : 4);
  }
  if (tracer) {
    // The streak starts at the muzzle when there is one, although the damage ray starts at eye
    // height; both head for targetPos.
    const Vector3 from = muzzleFlashTransform ? muzzleFlashTransform->position() : rayOrigin;
    tracer->EmitAt(from, Vec3::Normalized(targetPos - from), 1);
  }

  if (SoundManager::instance) SoundManager::instance->PlayEnemyFireSound();
  ++shotsFired;
  ++shotsTotal;
  mFlashState = true;
  // A shot can come while the component is disabled; Update and LateUpdate must run to pace the
  // burst and put the flash out.
  if (!enabled()) SetEnabled(true);
}

void NPCAttack::LateUpdate() {
  if (!muzzleFlash) return;
  // The flash lasts a third of the interval, about 0.1 s at a fireRate of 0.3. Clearing
  // mFlashState as it lights is what lets the other branch switch it off.
  const bool fresh = Time::time() - shootStartTime < fireRate * 0.33f;
  if (fresh && mFlashState) {
    muzzleFlash->SetEnabled(true);
    mFlashState = false;
  } else if (!fresh && !mFlashState) {
    muzzleFlash->SetEnabled(false);
  }
}

}  // namespace game
