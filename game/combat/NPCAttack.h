#pragma once
// A soldier's gun: bursts of hit-scan shots at the soldier's target. A shot that hits the robot
// reports its damage through ConsumePlayerHealth, then where it came from through PlayerShotFrom;
// every shot sounds, flashes and draws a tracer, and leaves sparks or dust where it lands.
// No burst starts at the robot while the player reads the level's objective.
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/Prelude.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace game {

class AI;

class NPCAttack : public Component {
 public:
  using ConsumeHealth = Delegate<float>;
  static inline Event<ConsumeHealth> ConsumePlayerHealth;
  using ShotFrom = Delegate<Vector3>;  // the muzzle of a shot that hit the robot (world)
  static inline Event<ShotFrom> PlayerShotFrom;

  AI* AIComponent = nullptr;
  Transform* myTransform = nullptr;
  Vector3 targetPos{0};
  float inaccuracy = 0.5f;  // m on each axis
  float fireRate = 0.15f;   // s between shots of a burst
  int burstShots = 3;
  int randomShots = 3;  // extra shots drawn from [0, randomShots)
  float force = 2;
  float damage = 2;  // a shot deals [damage, 2 x damage]
  float damageAmt = 0;
  bool doneShooting = true;
  int shotsFired = 0;
  bool randBurstState = false;
  int randShotsAmt = 0;
  bool shooting = false;
  bool reloading = false;
  bool mFlashState = false;
  Vector3 rayOrigin{0};
  Vector3 targetDir{0};
  std::vector<RaycastHit> hits;
  bool hitObject = false;
  MeshRenderer* muzzleFlash = nullptr;
  Transform* muzzleFlashTransform = nullptr;
  ParticleSystem* tracer = nullptr;        // world space, one round per shot
  ParticleSystem* impactSparks = nullptr;  // on the robot and other hard targets
  ParticleSystem* impactDust = nullptr;    // on the ground and walls
  AudioSource* gunAudio = nullptr;         // the soldier's own source, when it has one
  float shootStartTime = 0;
  int shotsTotal = 0;  // every shot this gun has fired, for tests and the state dump

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // Fires one shot now if the gun may; a burst then follows by itself.
  void Fire();

 private:
  void FireOneShot();
};

}  // namespace game
