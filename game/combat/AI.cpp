#include "game/combat/AI.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/combat/CharacterDamage.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/NPCAttack.h"
#include "game/combat/NPCRegistry.h"

namespace game {

static_assert(AI::kSearchMask & (1 << kRobotLayer),
              "soldiers must be able to see and hit the robot");

namespace {

constexpr float kThinkStep = 0.3f;    // s between behaviour decisions
constexpr float kRecentAttack = 6;    // s a hit keeps the soldier alert all round
constexpr float kBehindDot = -0.45f;  // direction . forward below this: behind the back
constexpr float kSweepRadiusShare = 0.35f;
// Beyond this many metres from the robot, and so from the camera that follows it, a soldier is
// small on the screen and its limbs are posed at half the frame rate at 60 frames a second.
constexpr float kFullPoseRange = 25;
constexpr float kFarPoseInterval = 1.0f / 30;

// Soldiers that start together (a gang switched on, a wave spawned) decide, look and plan their
// paths in the same frame, every think step. A few of them cost nothing much; a big gang all at
// once is a slow frame every step. So they keep the rhythm in groups of kLockstep, in the order
// they start in a frame, and the n-th group takes frac(n / golden ratio) of a step off its first
// wait, which spreads any number of groups evenly over the step. Each soldier still decides
// once per step, and the first group (any small gang) keeps the unshifted rhythm.
constexpr int kLockstep = 8;
float ThinkPhase(int startedBefore) {
  const double share = static_cast<double>(startedBefore / kLockstep) * 0.6180339887498949;
  return kThinkStep * static_cast<float>(share - std::floor(share));
}

AudioSource* AddVoice(GameObject& o) {
  auto* s = o.AddComponent<AudioSource>();
  s->spatialBlend = 1;
  s->pitch = 1;
  s->maxDistance = 10;
  s->playOnAwake = false;
  return s;
}

}  // namespace

void AI::Awake() {
  timeout = 0;
  lastAttackedTime = -16;
  if (!footstepsFx) footstepsFx = AddVoice(gameObject());
  if (!vocalFx) vocalFx = AddVoice(gameObject());
  searchMask = kSearchMask;
  if (!NPCAttackComponent) NPCAttackComponent = GetComponent<NPCAttack>();
  if (!CharacterDamageComponent) CharacterDamageComponent = GetComponent<CharacterDamage>();
  if (!agent) agent = GetComponent<NavMeshAgent>();

  if (!objectWithAnims) objectWithAnims = GetComponent<Animation>();
  if (Animation* a = objectWithAnims) {
    for (const char* name : {"idle", "walk", "run", "shoot", "hit", "death"})
      if (AnimationState* s = a->GetState(name)) s->wrapMode = WrapMode::Loop;
    if (AnimationState* s = a->GetState("shoot"))
      s->wrapMode = WrapMode::Once, s->speed = shootAnimSpeed;
    for (const char* name : {"idle", "walk", "run"})
      if (AnimationState* s = a->GetState(name)) s->layer = -1;
    if (AnimationState* s = a->GetState("walk")) s->speed = walkAnimSpeed;
    if (AnimationState* s = a->GetState("run")) s->speed = runAnimSpeed;
    a->Stop();
  }

  if (!playerObj) playerObj = GameObject::Find("RobotHero");
  if (playerObj) playerTransform = target = &playerObj->transform();

  if (agent) {
    agent->speed = runSpeed;
    agent->acceleration = 60;
  }
  attackRangeAmt = attackRange;
  SetAnim("idle");
}

void AI::Start() {
  if (!spawned) StartBehaviour();
  if (auto* registry = NPCRegistry::Find()) registry->Register(this);
  if (Random::value() > randomSpawnChance) Destroy(&gameObject());
}

void AI::OnDisable() {
  inShotSequence_ = false;
}

// A soldier removed without dying (spawn chance, level code) must not stay in the registry.
void AI::OnDestroy() {
  if (auto* registry = NPCRegistry::Find()) registry->UnregisterNPC(this);
}

void AI::StartBehaviour() {
  if (dead || behaviour_) return;
  if (!agent || !agent->isOnNavMesh()) {
    Log::Info(kOffMeshMessage);
    return;
  }
  spawnTime = Time::time();
  NPCRegistry* registry = NPCRegistry::Find();
  thinkPhase_ = ThinkPhase(registry ? registry->CountStartThisFrame() : 0);
  hunting = huntPlayer;
  footsteps_ = StartCoroutine(Footsteps());
  behaviour_ = StartCoroutine(Behaviour());
}

void AI::StopBehaviour() {
  dead = true;
  StopAllCoroutines();
  behaviour_ = footsteps_ = RoutineId{};
  if (agent && agent->isOnNavMesh()) {
    agent->isStopped = true;
    agent->ResetPath();
  }
  if (footstepsFx) footstepsFx->Stop();
  // The dead finish no burst.
  if (NPCAttackComponent) NPCAttackComponent->SetEnabled(false);
}

bool AI::IsPartOfSelf(const Transform& t) const {
  return t.IsChildOf(transform());
}

bool AI::CanSeeTarget() {
  if (!target) return targetVisible = false;
  const Vector3 up = transform().up();
  const Vector3 eyes = transform().position() + up * eyeHeight;
  const Vector3 targetEyes = target->position() + up * targetEyeHeight;
  const Vector3 toTarget = targetEyes - eyes;
  const float distance = Vec3::Magnitude(toTarget);
  if (distance > attackRangeAmt) return targetVisible = false;

  const bool alert = hunting || Time::time() - lastAttackedTime < kRecentAttack;
  Vector3 flat{toTarget.x, 0, toTarget.z};
  if (!alert && Vec3::Dot(Vec3::Normalized(flat), transform().forward()) < kBehindDot)
    return targetVisible = false;

  const Vector3 dir = toTarget / std::max(distance, 1e-4f);
  const float radius = kSweepRadiusShare * (agent ? agent->radius : 0.5f);
  Vector3 from = eyes;
  float left = distance;
  RaycastHit hit;
  // A sweep that starts inside our own collider skips it; one that meets a part of us further
  // on (a gun, a limb) goes on from just past it.
  for (int tries = 0; tries < 3; ++tries) {
    if (!Physics::SphereCast(from, radius, dir, hit, left, searchMask,
                             QueryTriggerInteraction::Ignore))
      return targetVisible = false;
    if (!hit.gameObject || !IsPartOfSelf(hit.gameObject->transform())) break;
    const float step = hit.distance + radius * 2 + 0.01f;
    from += dir * step;
    left -= step;
    if (left <= 0) return targetVisible = false;
  }
  targetVisible = hit.gameObject && hit.gameObject->transform().IsChildOf(*target);
  if (targetVisible) lastVisibleTargetPosition = target->position();
  return targetVisible;
}

void AI::TurnOn(Transform* attacker, bool isPlayer) {
  if (isPlayer) {
    if (ignoreFriendlyFire) return;
    target = playerTransform;
    targetEyeHeight = 0.5f;
    playerAttacked = true;
    TargetAIComponent = nullptr;
  } else if (AI* other = attacker ? attacker->gameObject().GetComponentInParent<AI>() : nullptr;
             other && other->factionNum != factionNum) {
    target = &other->transform();
    targetEyeHeight = other->eyeHeight;
    TargetAIComponent = other;
  }
  hunting = true;
}

void AI::SetAnim(const char* clip) {
  if (useMecanim || !objectWithAnims || !objectWithAnims->GetState(clip)) return;
  objectWithAnims->CrossFade(clip, 0.3f);
}

void AI::FaceTarget() {
  if (!target) return;
  Vector3 d = target->position() - transform().position();
  d.y = 0;
  if (Vec3::SqrMagnitude(d) < 1e-6f) return;
  transform().SetRotation(Quat::LookRotation(Vec3::Normalized(d)));
}

float AI::ThinkWait() {
  const float wait = kThinkStep - thinkPhase_;
  thinkPhase_ = 0;
  return wait;
}

float AI::ShootClipLength() {
  AnimationState* s = objectWithAnims ? objectWithAnims->GetState("shoot") : nullptr;
  return s && s->speed > 0 ? s->length() / s->speed : 0;
}

Routine AI::Behaviour() {
  for (;;) {
    if (target && target->gameObject().IsDestroyed()) target = playerTransform;
    if (!target) {
      co_await WaitForSeconds(ThinkWait());
      continue;
    }
    const float distance = Vec3::Distance(transform().position(), target->position());
    const bool sees = CanSeeTarget();
    if (objectWithAnims && playerTransform) {
      const bool far =
          Vec3::Distance(transform().position(), playerTransform->position()) > kFullPoseRange;
      objectWithAnims->poseInterval = far ? kFarPoseInterval : 0;
    }
    if (!hunting) {
      if (distance < listenRange || sees) {
        hunting = true;
        lastVisibleTargetPosition = target->position();
        continue;
      }
      if (!waypoints.empty()) {
        Transform* wp = waypoints[nextWaypoint_ % waypoints.size()];
        agent->speed = walkSpeed;
        agent->isStopped = false;
        agent->SetDestination(wp->position());
        SetAnim("walk");
        if (Vec3::Distance(transform().position(), wp->position()) < 1.0f) ++nextWaypoint_;
      } else {
        SetAnim("idle");
      }
      co_await WaitForSeconds(ThinkWait());
      continue;
    }

    if (sees && distance < shootRange) {
      co_await ShotSequence();
      continue;
    }
    // Hunt: run to the target (or where it was last seen once it is out of sight).
    agent->speed = runSpeed;
    agent->isStopped = false;
    agent->SetDestination(sees ? target->position() : lastVisibleTargetPosition);
    if (!sees && Vec3::Distance(transform().position(), lastVisibleTargetPosition) < 1.5f)
      lastVisibleTargetPosition = target->position();  // lost: head for where it is heard
    SetAnim("run");
    co_await WaitForSeconds(ThinkWait());
  }
}

Routine AI::ShotSequence() {
  inShotSequence_ = true;
  attackFinished = false;
  agent->isStopped = true;
  agent->speed = 0;
  FaceTarget();
  SetAnim("shoot");
  if (objectWithAnims && objectWithAnims->GetState("shoot") && !useMecanim)
    objectWithAnims->GetState("shoot")->time = 0;
  float rest = Random::Range(shotDuration, shotDuration + randShotDelay) +
               (useMecanim ? 0.f : ShootClipLength());
  co_await WaitForSeconds(delayShootTime);
  if (NPCAttackComponent) NPCAttackComponent->Fire();
  attackTime = Time::time() + 2;
  co_await WaitForSeconds(rest);
  attackFinished = true;
  inShotSequence_ = false;
}

Routine AI::Footsteps() {
  for (;;) {
    co_await WaitForSeconds(0.4f);
    if (!footstepsFx || !footstepsFx->clip || !agent) continue;
    if (Vec3::Magnitude(agent->velocity()) > 0.5f) footstepsFx->Play();
  }
}

}  // namespace game
