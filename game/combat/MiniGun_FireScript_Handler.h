#pragma once
// The robot's mini-gun fires by itself: when its aim line (startPosition to the gun's first
// child) touches an enemy and a 0.5 s lock-on scan has completed, it shows the firing effects
// (flash, tracers, sparks where the rounds strike, the enemy's hit flash), throws out a shell
// every 0.1 s and reports the enemy once per frame through GunBulletsFired.
// Anything that is not an enemy stops it; open sky changes nothing. The fire button is stored
// only.
#include <string>

#include "engine/physics/RaycastHit.h"
#include "game/Prelude.h"
#include "game/combat/CombatLayers.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ShakeCamera;

class MiniGun_FireScript_Handler : public Component {
 public:
  using BulletsFired = Delegate<GameObject*>;  // the enemy hit this frame
  using ChangeYAxis = Delegate<int, int>;      // minY, maxY; never raised by the gun
  static inline Event<BulletsFired> GunBulletsFired;
  static inline Event<ChangeYAxis> SetYAxis;

  static constexpr float kScanTime = 0.5f;
  static constexpr float kShellInterval = 0.1f;

  RaycastHit hit;
  GameObject* miniGun_FrontSideRotator = nullptr;  // its first child carries the flash mesh
  GameObject* emptyShellSpawn_location = nullptr;
  std::string emptyshells = "Shell";  // template of one spent shell
  GameObject* bulletTracer = nullptr;
  bool firing = false;
  bool stopping = false;
  ParticleSystem* pst = nullptr;
  ParticleSystem* impactSparks = nullptr;  // world space, emitted where the rounds strike
  bool gunStartFiring = false;
  bool once = false;
  Transform* startPosition = nullptr;
  GameObject* scanner = nullptr;
  GameObject* targetLocked = nullptr;
  GameObject* greenCrossHair = nullptr;
  GameObject* redCrossHair = nullptr;
  ShakeCamera* cam = nullptr;
  bool isTargetLocked = false;
  bool onceAgain = false;
  // What the aim line sees: neither the robot's own body nor its projectiles.
  int aimMask = ~((1 << kRobotLayer) | (1 << kProjectileLayer));
  int reports = 0;  // GunBulletsFired raised by this gun, for the state dump

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void fireButton_State(bool temp) { gunStartFiring = temp; }

 private:
  void GoIdle();
  void Fire(GameObject& enemy);
  void SetFlash(bool on);
  Routine LockOnScan();
  Routine ShellChain();
};

}  // namespace game
