/*
 * Each LateUpdate casts the aim line and takes one path: a miss leaves the state alone, a
 * non-enemy leads to GoIdle, and an enemy starts LockOnScan or, once locked, Fire. The frame code
 * and the coroutines share flags: onceAgain marks a running scan, once a running shell chain, and
 * firing keeps that chain going.
 */
#include "game/combat/MiniGun_FireScript_Handler.h"

#include "engine/motion/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/HitFlash.h"
#include "game/menus/SoundManager.h"
#include "game/robot/ShakeCamera.h"
#include "game/services/Vibration.h"

namespace game {
namespace {

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void MiniGun_FireScript_Handler::Start() {
  if (bulletTracer) pst = bulletTracer->GetComponent<ParticleSystem>();
}

void MiniGun_FireScript_Handler::OnDisable() {
  // Routines end with the object; their flags must not hold a dead scan or chain.
  onceAgain = false;
  once = false;
}

void MiniGun_FireScript_Handler::SetFlash(bool on) {
  if (!miniGun_FrontSideRotator || miniGun_FrontSideRotator->transform().childCount() == 0) return;
  auto& flash = miniGun_FrontSideRotator->transform().GetChild(0)->gameObject();
  if (auto* mesh = flash.GetComponent<MeshRenderer>()) mesh->SetEnabled(on);
}

void MiniGun_FireScript_Handler::LateUpdate() {
  if (!startPosition || transform().childCount() == 0) return;
  const Vector3 end = transform().GetChild(0)->position();
  if (!Physics::Linecast(startPosition->position(), end, hit, aimMask,
                         QueryTriggerInteraction::Ignore))
    return;  // open sky: everything keeps its state
  GameObject* other = hit.gameObject;
  if (!other || !other->CompareTag("Enemy")) {
    GoIdle();
    return;
  }
  // The lock belongs to the gun and not to one enemy: swinging straight from one enemy to another,
  // or across open sky, needs no new scan.
  if (!isTargetLocked) {
    // Without this flag every frame of the 0.5 s scan would start another one, about 30 of them at
    // 60 frames a second.
    if (!onceAgain) {
      onceAgain = true;
      StartCoroutine(LockOnScan());
    }
    return;
  }
  Fire(*other);
}

void MiniGun_FireScript_Handler::GoIdle() {
  Show(greenCrossHair, true);
  Show(redCrossHair, false);
  isTargetLocked = false;
  Show(scanner, false);
  Show(targetLocked, false);
  // StopAllCoroutines below keeps a scan or chain from reaching the line that resets its own flag;
  // a flag left set would block the next start.
  onceAgain = once = firing = false;
  stopping = true;
  if (SoundManager::instance) SoundManager::instance->SetMiniGunFiredSound(false);
  SetFlash(false);
  if (pst) pst->SetEmissionEnabled(false);
  StopAllCoroutines();
}

void MiniGun_FireScript_Handler::Fire(GameObject& enemy) {
  // A shake already under way is left to finish, since Fire runs every frame on target.
  if (cam && !cam->isShakeRunning) {
    cam->shakeIntensity = 0.03f;
    cam->DoShake();
  }
  Show(greenCrossHair, false);
  Show(redCrossHair, true);
  firing = true;
  stopping = false;
  if (!once) {
    once = true;
    StartCoroutine(ShellChain());
  }
  if (pst) pst->SetEmissionEnabled(true);
  if (SoundManager::instance) SoundManager::instance->SetMiniGunFiredSound(true);
  Vibration::Fire();
  SetFlash(true);
  if (impactSparks) impactSparks->EmitAt(hit.point, hit.normal, 2);
  if (auto* flash = enemy.GetComponentInParent<HitFlash>()) flash->Flash();
  if (!stopping) {
    ++reports;
    GunBulletsFired.Raise(&enemy);
  }
}

Routine MiniGun_FireScript_Handler::LockOnScan() {
  Show(scanner, true);
  if (SoundManager::instance) SoundManager::instance->PlayLockOnSound(false);
  // No second look at the aim is needed after the wait, because GoIdle cancels this routine as
  // soon as the line meets a non-enemy.
  co_await WaitForSeconds(kScanTime);
  Show(scanner, false);
  Show(targetLocked, true);
  if (SoundManager::instance) SoundManager::instance->PlayLockOnSound(true);
  isTargetLocked = true;
  onceAgain = false;
}

Routine MiniGun_FireScript_Handler::ShellChain() {
  for (;;) {
    // Waiting comes first, so the first shell drops 0.1 s after firing starts, and firing is
    // tested afterwards to catch a stop during the wait.
    co_await WaitForSeconds(kShellInterval);
    if (!firing) break;
    if (emptyShellSpawn_location) {
      const Transform& at = emptyShellSpawn_location->transform();
      ObjectPool::Spawn(emptyshells, at.position(), at.rotation());
    }
  }
  once = false;
}

}  // namespace game
