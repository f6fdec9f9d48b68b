#pragma once
// A soldier's behaviour: stands watch or patrols its waypoints until it hears or sees its target
// (the robot from the start), then hunts it at run speed on the navmesh and stops to shoot when
// it is visible and in range. Sight is a sphere sweep from the eyes; a soldier that is not
// hunting and was not attacked lately does not see behind its back.
#include <vector>

#include "game/Prelude.h"

namespace engine {
class Animation;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

namespace game {

class CharacterDamage;
class NPCAttack;

class AI : public Component {
 public:
  static constexpr const char* kOffMeshMessage =
      "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or "
      "reposition NPC closer to navmesh.";
  // Layers 0, 10, 11, 13 and 20: what sight and shots collide with.
  static constexpr int kSearchMask = (1 << 0) | (1 << 10) | (1 << 11) | (1 << 13) | (1 << 20);

  GameObject* playerObj = nullptr;  // "RobotHero" when not set
  Transform* playerTransform = nullptr;
  Transform* target = nullptr;
  AI* TargetAIComponent = nullptr;  // the target's behaviour when it is another soldier
  NPCAttack* NPCAttackComponent = nullptr;
  CharacterDamage* CharacterDamageComponent = nullptr;
  NavMeshAgent* agent = nullptr;
  Animation* objectWithAnims = nullptr;  // the named clips; the soldier's own when not set
  bool useMecanim = false;
  float runSpeed = 4.5f;
  float walkSpeed = 1.5f;
  float walkAnimSpeed = 1, runAnimSpeed = 1, shootAnimSpeed = 1;
  int factionNum = 1;
  bool huntPlayer = false;  // hunt from the start instead of standing watch
  bool playerAttacked = false;
  bool damaged = false;
  float eyeHeight = 1.6f;
  float targetEyeHeight = 1.5f;
  float attackRange = 30;
  float attackRangeAmt = 0;
  float shootRange = 20;
  float listenRange = 12;
  float delayShootTime = 0.35f;
  float shotDuration = 0.4f;
  float randShotDelay = 0.6f;
  int searchMask = kSearchMask;
  Vector3 lastVisibleTargetPosition{0};
  bool targetVisible = false;
  float attackTime = 0;
  bool attackFinished = true;
  float randomSpawnChance = 1;  // kept when a draw of [0, 1] does not exceed it
  bool spawned = false;         // made by NPCSpawner, which starts it
  bool ignoreFriendlyFire = false;
  AudioSource* vocalFx = nullptr;
  AudioSource* footstepsFx = nullptr;
  std::vector<Transform*> waypoints;  // patrol route; empty: stand watch
  float timeout = 0;
  float lastAttackedTime = -16;
  float spawnTime = 0;
  bool hunting = false;
  bool dead = false;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts the behaviour when the soldier is on the navmesh; logs and stays idle otherwise.
  void StartBehaviour();
  // Ends movement, the gun and every behaviour routine (at death).
  void StopBehaviour();
  // Senses this instant: true when the target is in sight (updates lastVisibleTargetPosition).
  bool CanSeeTarget();
  // Turns on `attacker`: the robot when isPlayer, else the soldier that carries `attacker`.
  void TurnOn(Transform* attacker, bool isPlayer);

 private:
  Routine Behaviour();
  Routine ShotSequence();
  Routine Footsteps();
  void SetAnim(const char* clip);
  void FaceTarget();
  float ShootClipLength();
  bool IsPartOfSelf(const Transform& t) const;

  float ThinkWait();

  RoutineId behaviour_{};
  RoutineId footsteps_{};
  size_t nextWaypoint_ = 0;
  bool inShotSequence_ = false;
  float thinkPhase_ = 0;  // s taken off the first wait between decisions
};

}  // namespace game
