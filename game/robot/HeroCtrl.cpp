/*
 * Drives the robot as a state machine around baseState. Each physics step samples input into
 * member fields, tests the ground and runs the step for flight or for being on foot, while the
 * animator callbacks add root motion, tilt and foot placement. StartFlying and StopFlying don't
 * move the robot themselves: they set doFly for 0.1 s, a physics step in that time acts on it, and
 * a follow-up call reports the result through RobotFlyingStopped. Start must have run first, since
 * it finds the animator, body and bones the rest use.
 */
#include "game/robot/HeroCtrl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/menus/SoundManager.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/ShowRenderer.h"
#include "game/state/PlayerOptions.h"

namespace game {
namespace {

constexpr int kPhysXLayer = 8;
constexpr int kClimbLayer = 9;

// The ground ray and the wall probes look for solid surfaces only: trigger volumes (pick-up
// spots, water) must not make the robot stand on air.
constexpr auto kSolid = QueryTriggerInteraction::Ignore;

const char* WeaponBool(HeroCtrl::WeaponState w) {
  switch (w) {
    case HeroCtrl::WeaponState::Sword:
      return "Sword";
    case HeroCtrl::WeaponState::Bow:
      return "Bow";
    case HeroCtrl::WeaponState::Rifle:
      return "Rifle";
    case HeroCtrl::WeaponState::Pistol:
      return "Pistol";
    default:
      return nullptr;
  }
}

}  // namespace

HeroCtrl::HeroCtrl() {
  RegisterOperation("StartFlying", [this] { StartFlying(); });
  RegisterOperation("StopFlying", [this] { StopFlying(); });
}

HeroControllerExtension* HeroCtrl::extension() const {
  return GetComponent<HeroControllerExtension>();
}
HeroCamera* HeroCtrl::heroCamera() const {
  return GetComponent<HeroCamera>();
}

const char* HeroCtrl::StateName(BaseState s) {
  switch (s) {
    case BaseState::Base:
      return "Base";
    case BaseState::Climb:
      return "Climb";
    case BaseState::Swim:
      return "Swim";
    case BaseState::Fly:
      return "Fly";
    case BaseState::Combat:
      return "Combat";
    case BaseState::PhysX:
      return "PhysX";
  }
  return "?";
}

namespace {
const HeroCtrl* current = nullptr;
}

const HeroCtrl* HeroCtrl::Current() {
  return current;
}

void HeroCtrl::Awake() {
  current = this;
}

void HeroCtrl::OnDestroy() {
  // If a newer robot has already taken over as current, destroying the older one must not clear
  // it.
  if (current == this) current = nullptr;
}

void HeroCtrl::OnEnable() {
  PlayerOptions::OnChanged += {this, &HeroCtrl::TakeLookOptions};
  TakeLookOptions();
}

void HeroCtrl::OnDisable() {
  PlayerOptions::OnChanged -= {this, &HeroCtrl::TakeLookOptions};
}

void HeroCtrl::TakeLookOptions() {
  lookFactor = PlayerOptions::LookSensitivity();
}

// --- Start-up --------------------------------------------------------------------------------

void HeroCtrl::Start() {
  a = GetComponent<Animator>();
  col = GetComponent<CapsuleCollider>();
  hero = &transform();
  rb = GetComponent<Rigidbody>();
  if (a) a->speed = animSpeed;
  if (!rootBone)
    Log::Info(
        "Root Bone not assigned! -  Please assign your character's root bone to the Root Bone "
        "field");
  if (a && a->layerCount() > 1) a->SetLayerWeight(1, 1);
  if (rb) {
    rb->SetMass(3);
    rb->SetConstraints(FreezeRotation);
  }
  Physics::IgnoreLayerCollision(kPhysXLayer, kClimbLayer, true);
  cacheDist = climbCheckDistance;
  cam = GameObject::FindWithTag("MainCamera");

  bones.clear();
  // Walks the hierarchy with an explicit stack and lists the robot itself first; objects parented
  // later are not in bones, so GoLimp won't release them.
  std::vector<Transform*> stack{hero};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    bones.push_back(t);
    for (Transform* c : t->children()) stack.push_back(c);
  }
  for (Transform* b : bones) {
    // Until GoLimp the bones follow the animation: kinematic bodies ignore forces, and trigger
    // colliders neither block the robot nor stop the kSolid rays. The robot's own body and capsule
    // are left out, as they carry it.
    if (auto* body = b->gameObject().GetComponent<Rigidbody>(); body && body != rb)
      body->SetIsKinematic(true);
    if (auto* c = b->gameObject().GetComponent<Collider>(); c && c != col) c->SetIsTrigger(true);
  }
  liftVector = {0, 2, 0};
  CycleWeapon();
}

// --- Physics step ------------------------------------------------------------------------------

void HeroCtrl::SampleInput() {
  doLShift = Input::GetKey("LeftShift");
  mX = doLShift ? 0 : Input::GetAxis("Horizontal_Touch") * lookFactor;
  h = Input::GetAxis("Horizontal");
  v = Input::GetAxis("Vertical");
  doJumpDown = Input::GetKeyDown("Jump");
  doFwd = Input::GetKeyDown("W");
  doBack = Input::GetKeyDown("S");
  doLeft = Input::GetKeyDown("A");
  doRight = Input::GetKeyDown("D");
  doNextWeapon = Input::GetKeyDown("Q");
  doClimb = Input::GetKeyDown("E");
  doWalk = Input::GetKeyDown("X");
  doSprint = Input::GetKeyDown("LeftShift");
  doSneak = Input::GetKeyDown("V");
  doDance1 = Input::GetKeyDown("H");
  doDance2 = Input::GetKeyDown("J");
  doDance3 = Input::GetKeyDown("K");
  doPullLever = Input::GetKeyDown("L");
  doPushButton = Input::GetKeyDown("P");
  doThrow = Input::GetKeyDown("G");
}

void HeroCtrl::FixedUpdate() {
  SampleInput();
  if (!a || !hero) return;
  const float dt = Time::deltaTime();
  const float centre = col ? col->center().y : 0;
  grounded = Physics::Raycast(hero->position() + hero->up() * centre, -hero->up(), groundHit,
                              groundedDistance, groundLayers, kSolid);
  a->SetFloat("AxisY", v, setFloatDampTime, dt);
  a->SetFloat("AxisX", h, setFloatDampTime, dt);
  a->SetBool("Grounded", grounded);
  // Climb, Swim, Combat and PhysX have no step here; they get only the ground test and the
  // animator values above.
  if (baseState == BaseState::Fly)
    FlyStep(dt);
  else if (baseState == BaseState::Base)
    BaseStep(dt);
}

void HeroCtrl::Turn(float degrees) {
  hero->Rotate({0, degrees, 0}, Space::Self);
}

void HeroCtrl::FlyStep(float dt) {
  if (rb) rb->SetDrag(flyDrag);
  if (mX != 0) Turn(mX * dt * diveRotSpeed * 5);
  // isFlying stays set from take-off until the follow-up call, so the pulse of doFly that started
  // the flight can't also end it.
  if (doFly && !isFlying) Land();
  if (h == 0 && v == 0) return;  // drifts, slowed by the drag alone
  const Vector3 camForward = cam ? cam->transform().forward() : hero->forward();
  // The camera's pitch is part of the direction, so pushing forward while looking up climbs.
  const Vector3 direction = hero->right() * h + camForward * v;
  if (!rb) return;
  if (!grounded) {
    rb->SetVelocity(Vec3::Normalized(direction) * flySpeed);
  } else {
    // Pushed along the ground for a while: kick the robot off it again.
    groundTime += dt;
    // At 0.62 s the kick is 22 * 0.62, about 13.6; the cap at 1 holds it to 22. The time grows
    // only while the stick is pushed.
    if (groundTime > 0.6f) {
      rb->SetVelocity(hero->up() * 22.0f * std::min(groundTime, 1.0f));
      groundTime = 0;
    }
  }
}

// Order matters: requests come first, then evades and the ragdoll check against the previous
// step's st, then st is read anew for the air or ground part. One-shot bools set here are cleared
// by ReleaseOneShots once their state plays.
void HeroCtrl::BaseStep(float dt) {
  // Requests, the first that applies.
  if (doNextWeapon && canNextWeapon) {
    CycleWeapon();
  } else if (doCombat && canDrawHolster) {
    DrawWeapon();
    if (weaponState == WeaponState::None) return;
  } else if (doDance1 || doDance2 || doDance3) {
    a->SetBool("Dance", true);
    a->SetInteger("RandomM", doDance1 ? 1 : doDance2 ? 2 : 3);
  } else if (doPullLever) {
    a->SetBool("Pull", true);
  } else if (doPushButton) {
    a->SetBool("Push", true);
  } else if (doThrow) {
    a->SetBool("Throw", true);
  } else if (doFly && !isFlying && !isNotFlying) {
    // StopFlying sets isNotFlying, so the doFly pulse that lands the robot doesn't lift it off
    // again on the next step.
    TakeOff();
    if (!canFly) return;
  } else if (doClimb) {
    if (!canClimb) return;
    ClimbProbe();
  }

  // A double tap is the same key twice within doubleTapSpeed: with 0.3, W at 2.0 s and again at
  // 2.2 s evades, while a different key in between starts over.
  if (canEvade && !isDoubleTap) {
    struct Tap {
      bool pressed;
      bool* blocked;
      const char* param;
    };
    const Tap taps[] = {{doFwd, &is2Fwd, "Evade_F"},
                        {doBack, &is2Back, "Evade_B"},
                        {doLeft, &is2Left, "Evade_L"},
                        {doRight, &is2Right, "Evade_R"}};
    for (int k = 0; k < 4; ++k) {
      if (!taps[k].pressed || *taps[k].blocked) continue;
      if (tapKey_ == k && Time::time() - tapTime_ <= doubleTapSpeed) {
        a->SetBool(taps[k].param, true);
        *taps[k].blocked = true;
        // The coroutine outlives this call, so it is given the address of the member flag, not one
        // inside taps.
        StartCoroutine(TapCooldown(taps[k].blocked));
        tapKey_ = -1;
      } else {
        tapKey_ = k;
        tapTime_ = Time::time();
      }
    }
  }

  if (canRagdoll) {
    const bool falling = st.IsTag("Fall") && a->enabled() && st.normalizedTime > startRagTime &&
                         !a->IsInTransition(0);
    if (falling || startRagdoll) {
      GoLimp();
      return;
    }
  }

  st = a->GetCurrentAnimatorStateInfo(0);

  if (!grounded) {
    // Counting from zero, the robot must be airborne for 0.2 s before CanLand goes true; the count
    // stops soon after 0.3 s.
    if (groundTime <= 0.3f) {
      groundTime += dt;
      a->SetBool("CanLand", groundTime >= 0.2f);
    }
    if (canRotate) Turn(dt * mX * rotSpeed * 0.5f);
    WallRunProbe();
    if (jumpOffNext) {
      a->SetBool("Jump", true);
      jumpOffNext = false;
    }
  } else {
    if (doJumpDown && canJump && !st.IsTag("Jump") && !st.IsTag("Land")) {
      a->SetBool("Jump", true);
      if (!st.IsTag("LedgeJump") && rb) rb->SetVelocity(hero->up() * jumpHeight);
    }
    // Root motion does the walking, so sideways velocity would add a slide; the vertical part is
    // kept, or the jump just given would be lost.
    if (rb && !rb->isKinematic()) rb->SetVelocity({0, rb->velocity().y, 0});
    if (canRotate && !doLShift) Turn(dt * mX * rotSpeed * 0.5f);
    if (weaponState != WeaponState::None && (doAtk1Down || doAtk2Down)) {
      if (doAtk1Down && !st.IsName("PunchCombo.Punch1")) a->SetBool("Attack1", true);
      if (doAtk2Down && !st.IsName("KickCombo.Kick1")) a->SetBool("Attack2", true);
      a->SetBool("Walking", false);
      a->SetBool("Sprinting", false);
      a->SetBool("Sneaking", false);
    }
    struct Gait {
      bool pressed;
      const char* state;
      const char* param;
      const char* others[2];
    };
    const Gait gaits[] = {{doWalk, "WalkTree.TreeW", "Walking", {"Sneaking", "Sprinting"}},
                          {doSprint, "SprintTree.TreeS", "Sprinting", {"Walking", "Sneaking"}},
                          {doSneak, "SneakTree.TreeSn", "Sneaking", {"Walking", "Sprinting"}}};
    // Each key toggles: pressed in its own gait it turns that off, otherwise it turns it on and
    // the other two off. Only the first pressed key in the table counts in a step.
    for (const Gait& g : gaits) {
      if (!g.pressed) continue;
      if (st.IsName(g.state)) {
        a->SetBool(g.param, false);
      } else {
        a->SetBool(g.param, true);
        for (const char* o : g.others) a->SetBool(o, false);
      }
      break;
    }
    a->SetBool("Balancing", groundHit.gameObject && groundHit.gameObject->layer() == kClimbLayer);
    // After a hop too short to set CanLand, the count goes on from the air time: 0.1 s there needs
    // 0.3 s more on the ground. Then it is reset for the next fall.
    if (!a->GetBool("CanLand")) {
      groundTime += dt;
      if (groundTime >= 0.4f) a->SetBool("CanLand", true);
    } else {
      groundTime = 0;
    }
  }

  // During a blend st still describes the state being left, so clearing now could drop a request
  // before its state is reached.
  if (a->IsInTransition(0)) return;
  ReleaseOneShots();
}

// Takes back a request once its state is playing; left set, the bool could start the same move
// again.
void HeroCtrl::ReleaseOneShots() {
  if (st.IsTag("Jump") || st.IsTag("LedgeJump")) {
    a->SetBool("Jump", false);
  } else if (st.IsTag("Dance")) {
    a->SetBool("Dance", false);
  } else if (st.IsTag("Action")) {
    a->SetBool("Pull", false);
    a->SetBool("Push", false);
    a->SetBool("Throw", false);
  } else if (st.IsTag("StandUp")) {
    a->SetInteger("RandomM", 3);
    a->SetBool("StandUp", false);
  }
  // With doAtk1 held, Attack1 stays set through the first punch and is cleared in Punch2;
  // otherwise it goes after 70 percent of Punch1.
  if ((st.IsName("PunchCombo.Punch1") && st.normalizedTime > 0.7f && !doAtk1) ||
      st.IsName("PunchCombo.Punch2"))
    a->SetBool("Attack1", false);
  if ((st.IsName("KickCombo.Kick1") && st.normalizedTime > 0.7f && !doAtk2) ||
      st.IsName("KickCombo.Kick2"))
    a->SetBool("Attack2", false);
  if (st.IsTag("Evade"))
    for (const char* p : {"Evade_F", "Evade_B", "Evade_L", "Evade_R"}) a->SetBool(p, false);
  // WallRunProbe runs only in the air, so these must be cleared here after a landing.
  if (st.IsTag("WallRun") && grounded)
    for (const char* p : {"WallRunL", "WallRunR", "WallRunUp"}) a->SetBool(p, false);
}

// --- Flight ------------------------------------------------------------------------------------

void HeroCtrl::StartFlying() {
  // Runs twice for a take-off. The first call, from Base, sets doFly; 0.1 s later TakeOffFollowUp
  // clears it and calls again, which then finds Fly and raises the event. If no step has taken off
  // by then, the second call starts another try.
  if (HeroCamera* c = heroCamera()) {
    c->minAngleY = -50;
    c->maxAngleY = 60;
  }
  isFlying = false;
  isNotFlying = false;
  if (baseState == BaseState::Fly) {
    RobotFlyingStopped.Raise();
    return;
  }
  if (HeroControllerExtension* e = extension()) e->SetFlyParticles(true);
  doFly = !doFly;
  StartCoroutine(TakeOffFollowUp());
}

void HeroCtrl::StopFlying() {
  if (HeroCamera* c = heroCamera()) {
    c->minAngleY = 5;
    c->maxAngleY = 5;
  }
  isFlying = false;
  isNotFlying = true;
  if (baseState == BaseState::Fly) {
    if (HeroControllerExtension* e = extension()) e->SetFlyParticles(false);
    doFly = !doFly;
    StartCoroutine(LandingFollowUp());
  } else {
    RobotFlyingStopped.Raise();
  }
}

Routine HeroCtrl::TakeOffFollowUp() {
  co_await WaitForSeconds(0.1f);
  // Cleared before the call, because StartFlying flips doFly again if it has to retry.
  doFly = !doFly;
  StartFlying();
}

Routine HeroCtrl::LandingFollowUp() {
  co_await WaitForSeconds(0.1f);
  doFly = !doFly;
  StopFlying();
}

void HeroCtrl::TakeOff() {
  isFlying = true;
  if (!canFly) return;
  if (rb) {
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3::up * 5.0f);
  }
  a->SetBool("Jump", true);
  // A take-off cuts the pick-up clip short of its end, which would clear this: left set, the
  // grab would play again at the next landing and show the person in the hands after a drop.
  a->SetBool("PickUp", false);
  if (SoundManager::instance) SoundManager::instance->PlayFlyTakeOffSound();
  if (HeroControllerExtension* e = extension()) e->SetFlyParticles(true);
  const Controller& fly = isPersonInHand ? animCtrl.flyWithPersonInHand : animCtrl.fly;
  if (!fly) return;
  // The controller goes in first so that PutWeaponAway clears the weapon's bool on the one now
  // running.
  SetController(fly);
  PutWeaponAway();
  baseState = BaseState::Fly;
}

// Reverses TakeOff. baseState changes only once a controller is found, which keeps the state and
// the animator in step.
void HeroCtrl::Land() {
  if (rb) rb->SetUseGravity(true);
  if (HeroControllerExtension* e = extension()) e->SetFlyParticles(false);
  const Controller& base = isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC;
  if (!base) return;
  if (rb) rb->SetDrag(baseDrag);
  SetController(base);
  baseState = BaseState::Base;
}

void HeroCtrl::SetController(const Controller& c) {
  if (a && c) a->SetRuntimeAnimatorController(c);
}

// --- Carrying ----------------------------------------------------------------------------------

void HeroCtrl::PickUpPerson() {
  // Works only on foot with empty hands: in flight or already carrying, another controller is
  // running. The flag flips now, but the switch to the carrying controller waits for
  // pickupAnimHandler.
  if (!a || !animCtrl.baseC || a->runtimeAnimatorController() != animCtrl.baseC) return;
  isPersonInHand = !isPersonInHand;
  a->SetBool("PickUp", true);
}

void HeroCtrl::SetPickUpAnimValue(bool value) {
  if (a) a->SetBool("PickUp", value);
}

void HeroCtrl::ChangeAnimator() {
  SetController(animCtrl.baseCWithPersonInHand);
}

void HeroCtrl::GotoNormalMode() {
  // StopFlying leaves the landing to a later physics step, so the flag flipped below is already in
  // place when Land picks its controller. The flag is flipped, not cleared: call this only while a
  // person is carried.
  StopFlying();
  isPersonInHand = !isPersonInHand;
  SetController(animCtrl.baseC);
}

// --- Animation-driven motion, tilt, IK -------------------------------------------------------

void HeroCtrl::OnAnimatorMove() {
  if (!a || !hero) return;
  // In flight the body's velocity moves the robot, and root motion on top would fight it.
  if (baseState != BaseState::Base && baseState != BaseState::Combat) return;
  hero->SetPositionAndRotation(hero->position() + a->deltaPosition() * moveSpeed,
                               hero->rotation() * a->deltaRotation());
}

void HeroCtrl::LateUpdate() {
  // Runs after the animation has posed the bones, so the tilt is added to a fresh pose each frame
  // and doesn't pile up.
  float rate;
  if (canSwim && baseState == BaseState::Swim)
    rate = diveRotSpeed;
  else if (canFly && baseState == BaseState::Fly)
    rate = flyRotSpeed;
  else
    return;
  if (!hero || !cam) return;
  const float angle = std::fabs(Vec3::Angle(cam->transform().forward(), hero->up()));
  // With the robot upright, a level view gives 90 and no tilt; 30 degrees down gives 120 and a
  // tilt of 30; from 150 on the tilt is 140. Looking up gives a negative target, which the test
  // below leaves out.
  float target = angle < 150 ? angle - 90 : 140;
  if (grounded) target = 0;
  curAngle = Mathf::Lerp(curAngle, target, Time::deltaTime() * rate);
  if (curAngle > 5 && rootBone) rootBone->Rotate({0, curAngle, 0}, Space::Self);
}

void HeroCtrl::OnAnimatorIK(int layer) {
  if (!a) return;
  if (layer == 1) FootPlacement();
  if (layer == 2) LookAt();
}

void HeroCtrl::FootPlacement() {
  if (!useIdleFeetPlacement) {
    if (a->GetLayerWeight(1) != 0) a->SetLayerWeight(1, 0);
    return;
  }
  if (!grounded || !a->GetCurrentAnimatorStateInfo(0).IsTag("MoveTree")) return;
  const float weight = a->GetLayerWeight(1);
  const float dt = Time::deltaTime();
  if (h == 0 && v == 0) {
    // At 60 frames a second the weight grows by about 0.117 a call and falls by 0.217, so
    // placement fades in over nine calls and out over five.
    if (weight < 1) a->SetLayerWeight(1, weight + dt + 0.1f);
  } else if (weight > 0) {
    a->SetLayerWeight(1, weight - (dt + 0.2f));
  }
  if (weight <= 0.1f) return;
  const Vector3 base = hero->position() + hero->up();
  RaycastHit left, right;
  // Rays drop from 1 above the robot's origin, 1/4.5 or about 0.22 to each side; if either finds
  // no ground, the clip's feet stay as they are.
  if (!Physics::Raycast(base - hero->right() / 4.5f, Vec3::down, left, 2, groundLayers, kSolid) ||
      !Physics::Raycast(base + hero->right() / 4.5f, Vec3::down, right, 2, groundLayers, kSolid))
    return;
  const float difference = std::fabs(left.distance - right.distance);
  if (difference < 0.05f) return;
  a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, weight);
  a->SetIKPositionWeight(AvatarIKGoal::RightFoot, weight);
  // The body sinks by the height difference so the lower foot can reach: distances of 1.0 and 1.2
  // lower it by 0.2 at full weight.
  a->SetBodyPosition(a->bodyPosition() - Vec3::up * (difference * weight));
  a->SetIKPosition(AvatarIKGoal::LeftFoot, left.point + Vec3::up * 0.09f);
  a->SetIKPosition(AvatarIKGoal::RightFoot, right.point + Vec3::up * 0.09f);
}

void HeroCtrl::LookAt() {
  if (baseState != BaseState::Combat || !cam) return;
  if (a->GetCurrentAnimatorStateInfo(0).IsTag("Evade_F")) return;
  const Transform& c = cam->transform();
  a->SetLookAtPosition(c.position() + c.forward() * 22.0f);
  a->SetLookAtWeight(1, 0.5f, 0.7f, 0, 0.5f);
}

// --- Keyboard-only features -------------------------------------------------------------------

GameObject* HeroCtrl::HandOf(WeaponState w) const {
  switch (w) {
    case WeaponState::Sword:
      return weapons.sword_Hand;
    case WeaponState::Bow:
      return weapons.bow_Hand;
    case WeaponState::Rifle:
      return weapons.rifle_Hand;
    case WeaponState::Pistol:
      return weapons.pistol_Hand;
    default:
      return nullptr;
  }
}

GameObject* HeroCtrl::HolsterOf(WeaponState w) const {
  switch (w) {
    case WeaponState::Sword:
      return weapons.sword_Holster;
    case WeaponState::Bow:
      return weapons.bow_Holster;
    case WeaponState::Rifle:
      return weapons.rifle_Holster;
    case WeaponState::Pistol:
      return weapons.pistol_Holster;
    default:
      return nullptr;
  }
}

void HeroCtrl::CycleWeapon() {
  // Returns before canNextWeapon is cleared, since no cooldown would set it again.
  if (baseState != BaseState::Base) return;
  canNextWeapon = false;
  auto next = [](WeaponState w) {
    return w == WeaponState::Pistol ? WeaponState::None
                                    : static_cast<WeaponState>(static_cast<int>(w) + 1);
  };
  // Steps past weapons without a holster. None ends the search, so it stops even when no holster
  // is set.
  WeaponState w = next(weaponState);
  while (w != WeaponState::None && !HolsterOf(w)) w = next(w);
  weaponState = w;
  for (WeaponState each :
       {WeaponState::Sword, WeaponState::Bow, WeaponState::Rifle, WeaponState::Pistol}) {
    ShowRenderer(HandOf(each), false);
    ShowRenderer(HolsterOf(each), each == w);
  }
  StartCoroutine(NextWeaponCooldown());
}

Routine HeroCtrl::NextWeaponCooldown() {
  co_await WaitForSeconds(0.3f);
  canNextWeapon = true;
}

void HeroCtrl::DrawWeapon() {
  const char* param = WeaponBool(weaponState);
  if (!param) return;
  StartCoroutine(DrawHolster(true, weaponState));
  a->SetBool(param, true);
  baseState = BaseState::Combat;
}

void HeroCtrl::PutWeaponAway() {
  const char* param = WeaponBool(weaponState);
  if (!param) return;
  StartCoroutine(DrawHolster(false, weaponState));
  a->SetBool(param, false);
}

Routine HeroCtrl::DrawHolster(bool draw, WeaponState w) {
  canDrawHolster = false;
  // w is a copy because weaponState may move on during the waits. The swap shows after 0.2 or 0.3
  // s, and drawing stays barred for 2 s more.
  co_await WaitForSeconds(w == WeaponState::Pistol ? 0.2f : 0.3f);
  ShowRenderer(HandOf(w), draw);
  ShowRenderer(HolsterOf(w), !draw);
  co_await WaitForSeconds(2);
  canDrawHolster = true;
}

Routine HeroCtrl::TapCooldown(bool* blocked) {
  co_await WaitForSeconds(1);
  *blocked = false;
}

void HeroCtrl::WallRunProbe() {
  if (!canWallRun || v < 0.2f || a->IsInTransition(0) || !rb || rb->isKinematic()) return;
  const Vector3 origin = hero->position() + hero->up();
  const Vector3 f = hero->forward(), r = hero->right();
  const float reach = (col ? col->radius() : 0.5f) + 0.2f;
  // The side rays point about 14 degrees forward of straight sideways, so they meet the wall
  // slightly ahead of the robot.
  const bool left = Physics::Raycast(origin, -r + f / 4.0f, reach, wallRunLayers, kSolid);
  const bool right = Physics::Raycast(origin, r + f / 4.0f, reach, wallRunLayers, kSolid);
  const bool front = Physics::Raycast(origin, f, reach, wallRunLayers, kSolid);
  if (left || right) {
    rb->SetVelocity(f * std::fabs(v) + hero->up() * 3.0f);
  } else if (front) {
    rb->SetVelocity(f / 2.0f);
  }
  if (left || right || front) {
    const char* state = left ? "WallRun.RunL" : right ? "WallRun.RunR" : "WallRun.RunUp";
    if (!a->GetCurrentAnimatorStateInfo(0).IsName(state) && !wallRunCooling_)
      StartCoroutine(WallRunCooldown());
    if (doJumpDown) a->SetBool("Jump", true);
  }
  a->SetBool("WallRunL", left);
  a->SetBool("WallRunR", right);
  a->SetBool("WallRunUp", front);
}

Routine HeroCtrl::WallRunCooldown() {
  wallRunCooling_ = true;
  // A run is cut off after 0.75 s, then 3 s must pass: begun at 10 s, the next is possible from
  // 13.75 s.
  co_await WaitForSeconds(0.75f);
  canWallRun = false;
  // With canWallRun off the probe returns early and would leave these set.
  for (const char* p : {"WallRunL", "WallRunR", "WallRunUp"}) a->SetBool(p, false);
  co_await WaitForSeconds(3);
  canWallRun = true;
  wallRunCooling_ = false;
}

void HeroCtrl::ClimbProbe() {
  RaycastHit hit;
  const Vector3 origin = hero->position() + hero->up() * heightOffsetToEdge * 0.5f;
  climbState = ClimbState::None;
  if (Physics::SphereCast(origin, climbCheckRadius, hero->forward(), hit, climbCheckDistance,
                          climbLayers, kSolid) &&
      hit.gameObject) {
    const std::string& name = hit.gameObject->name();
    isTop = isOverhang = false;
    if (name == "climbObject") {
      climbState = ClimbState::Climb;
    } else if (name == "climbObjectOh") {
      climbState = ClimbState::Climb, isOverhang = true;
    } else if (name == "climbObjectTop") {
      climbState = ClimbState::Climb, isTop = true;
    } else if (name == "climbObjectTopOh") {
      climbState = ClimbState::Climb, isTop = isOverhang = true;
    } else if (name == "climbWall") {
      climbState = grounded ? ClimbState::Wall : ClimbState::Area, isTop = true;
    } else if (name == "climbArea") {
      climbState = ClimbState::Area;
    }
    if (climbState != ClimbState::None) {
      curT = hit.transform;
      nextPoint = hit.point;
      if (rb) rb->SetIsKinematic(true);
      a->SetBool("Top", false);
      a->SetInteger("RandomM", Random::Range(0, 3));
      isClimb = climbUp = true;
    }
  }
  if (climbState != ClimbState::None && animCtrl.climb) {
    SetController(animCtrl.climb);
    PutWeaponAway();
    baseState = BaseState::Climb;
  }
}

void HeroCtrl::GoLimp() {
  startRagdoll = true;
  a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  // A running animator would go on posing the bones against the physics.
  a->SetEnabled(false);
  Vector3 carried = hero->forward() * v * 2.0f + hero->right() * h * 2.0f;
  if (rb) {
    // Read before the body turns kinematic, which would lose its velocity. With v at 1, h at 0 and
    // a speed of 4 forward, the bones start at 6 forward and 3 down.
    carried += rb->velocity();
    rb->SetIsKinematic(true);
  }
  Physics::IgnoreLayerCollision(kPhysXLayer, kPhysXLayer, true);
  for (Transform* b : bones) {
    // The robot's own body stays kinematic; only the bones' bodies fall.
    if (b == hero) continue;
    auto* body = b->gameObject().GetComponent<Rigidbody>();
    if (!body) continue;
    body->SetIsKinematic(false);
    body->SetDrag(0);
    body->SetVelocity(carried - Vector3{0, 3, 0});
    if (auto* c = b->gameObject().GetComponent<Collider>()) c->SetIsTrigger(false);
  }
  startRagdoll = false;
  PutWeaponAway();
  // FixedUpdate has no step for PhysX and the water triggers pass it over, so the robot stays
  // limp.
  baseState = BaseState::PhysX;
}

void HeroCtrl::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != "WaterTrigger" || !canSwim || baseState == BaseState::PhysX)
    return;
  distY = other.bounds().max().y;
  if (rb) {
    rb->SetUseGravity(false);
    rb->SetVelocity(Vec3::down * 5.0f);
  }
  if (!animCtrl.swim) return;
  SetController(animCtrl.swim);
  PutWeaponAway();
  baseState = BaseState::Swim;
}

void HeroCtrl::OnTriggerExit(Collider& other) {
  if (other.gameObject().name() != "WaterTrigger" || !canSwim || baseState == BaseState::PhysX)
    return;
  // Leaving the water ends as Land does: gravity and baseDrag come back, then the controller for
  // empty or carrying hands.
  distY = 0;
  if (rb) rb->SetUseGravity(true);
  const Controller& base = isPersonInHand ? animCtrl.baseCWithPersonInHand : animCtrl.baseC;
  if (!base) return;
  if (rb) rb->SetDrag(baseDrag);
  SetController(base);
  baseState = BaseState::Base;
}

}  // namespace game
