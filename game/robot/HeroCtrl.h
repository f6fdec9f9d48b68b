#pragma once
// The robot's motion controller. Each physics step it samples the controls, tests for ground,
// feeds the animator and runs the step of its motion state: on foot (Base) the animation's own
// displacement moves the body and the drag axis turns it; in flight (Fly) gravity is off and the
// body flies along the camera's view. Flight switches are requests that settle over 0.1 s
// follow-ups and end with RobotFlyingStopped. Carrying a person swaps in carrying controllers.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/physics/RaycastHit.h"
#include "game/Prelude.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class HeroControllerExtension;
class HeroCamera;

class HeroCtrl : public Component, public RootMotionReceiver {
 public:
  enum class BaseState : int32_t { Base = 0, Climb = 1, Swim = 2, Fly = 3, Combat = 4, PhysX = 5 };
  enum class ClimbState : int32_t {
    Climb = 0,
    Top = 1,
    Corner = 2,
    Wall = 3,
    Area = 4,
    Edge = 5,
    None = 6
  };
  enum class WeaponState : int32_t { None = 0, Sword = 1, Bow = 2, Rifle = 3, Pistol = 4 };

  using Controller = std::shared_ptr<const AnimatorController>;
  struct AnimControllers {
    Controller baseC, climb, swim, fly, baseCWithPersonInHand, flyWithPersonInHand;
  };
  // Any may be empty.
  struct Weapons {
    GameObject* sword_Hand = nullptr;
    GameObject* sword_Holster = nullptr;
    GameObject* bow_Hand = nullptr;
    GameObject* bow_Holster = nullptr;
    GameObject* bow_Quiver = nullptr;
    GameObject* rifle_Hand = nullptr;
    GameObject* rifle_Holster = nullptr;
    GameObject* pistol_Hand = nullptr;
    GameObject* pistol_Holster = nullptr;
  };

  using FlyingStopped = Delegate<>;
  static inline Event<FlyingStopped> RobotFlyingStopped;

  // Settings (editor values) and run-time state, in the controller's own order.
  int groundLayers = ~0;
  int wallRunLayers = ~0;
  bool canRotate = true;
  float rotSpeed = 90;  // on foot: mX x rotSpeed x 0.5 degrees per second
  float baseDrag = 0;
  float animSpeed = 1.2f;  // reaches the animator once, at start
  float moveSpeed = 1.5f;  // multiplies the animation's displacement
  bool canJump = true;
  float jumpHeight = 4;
  float groundedDistance = 1.5f;
  float setFloatDampTime = 0.15f;
  bool canEvade = true;
  float doubleTapSpeed = 0.3f;
  bool isDoubleTap = false, is2Fwd = false, is2Back = false, is2Left = false, is2Right = false;
  bool canWallRun = true;
  BaseState baseState = BaseState::Base;
  WeaponState weaponState = WeaponState::None;
  Weapons weapons;
  bool grounded = false;
  Animator* a = nullptr;
  Transform* hero = nullptr;
  Rigidbody* rb = nullptr;
  CapsuleCollider* col = nullptr;
  RaycastHit groundHit;
  bool canNextWeapon = true;
  bool canDrawHolster = true;
  bool climbUp = false, climbLong = false, isClimb = false;
  float h = 0, v = 0;    // joystick axes of this step
  float mX = 0;          // drag axis of this step, times lookFactor
  float lookFactor = 1;  // the player's look sensitivity, on the drag (and the right stick)
  bool doJumpDown = false, doAtk1Down = false, doAtk1 = false, doAtk2Down = false, doAtk2 = false,
       doFwd = false, doBack = false, doLeft = false, doRight = false, doNextWeapon = false,
       doCombat = false, doFly = false, doClimb = false, doWalk = false, doSprint = false,
       doSneak = false, doLShift = false, doDance1 = false, doDance2 = false, doDance3 = false,
       doPullLever = false, doPushButton = false, doThrow = false;
  AnimatorStateInfo st;
  AnimControllers animCtrl;
  bool canClimb = true;
  int climbLayers = 1 << 9;
  float climbSpeed = 0.7f;
  float climbCheckRadius = 0.4f;
  float climbCheckDistance = 3;
  float climbOffsetToWall = 0.2f;
  float heightOffsetToEdge = 2.12f;
  float smoothDistanceSpeed = 2;
  float cornerSideOffset = 0.4f;
  ClimbState climbState = ClimbState::None;
  Transform* curT = nullptr;
  Vector3 nextPoint{0};
  Quaternion rot{1, 0, 0, 0};
  float cacheDist = 0;
  bool reset = false, isTop = false, isOverhang = false, jumpOffNext = false;
  float cornerReach = 0.4f;
  bool canSwim = true;
  float swimSpeed = 2.5f;
  float diveRotSpeed = 1;  // tilt rate in water; turn factor in flight
  float waterDrag = 1.4f;
  float offsetToSurf = 1.6f;
  Vector3 liftVector{0, 2, 0};
  GameObject* cam = nullptr;  // the object tagged "MainCamera"
  float distY = 0;
  float curAngle = 0;  // the model's tilt in flight or water, degrees
  std::vector<Transform*> bones;
  bool canFly = true;
  float flySpeed = 7.5f;
  float flyRotSpeed = 1;
  float flyDrag = 1.4f;
  float groundTime = 0;
  bool isFlying = false;     // take-off latch
  bool isNotFlying = false;  // landing latch
  bool canRagdoll = true;
  float startRagTime = 0.4f;
  float endRagForce = 0.1f;
  bool startRagdoll = false, endRagdoll = false;
  bool useIdleFeetPlacement = true;
  Transform* rootBone = nullptr;  // tilted in flight; required
  bool isPersonInHand = false;

  HeroCtrl();
  void Awake() override;  // becomes Current()
  void OnDestroy() override;
  void OnEnable() override;  // takes the look sensitivity, and again whenever it changes
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnAnimatorMove() override;
  void OnAnimatorIK(int layer) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Flight requests: the hub's fly button, the HUD, GotoNormalMode.
  void StartFlying();
  void StopFlying();
  static const char* StateName(BaseState s);
  // The robot that woke last, until it is destroyed; null when there is none.
  static const HeroCtrl* Current();
  bool PlayerState() const { return baseState == BaseState::Fly; }
  bool Grounded() const { return grounded; }
  // Carrying.
  void PickUpPerson();
  void SetPickUpAnimValue(bool value);
  void ChangeAnimator();
  void GotoNormalMode();

 private:
  void TakeLookOptions();
  void SampleInput();
  void FlyStep(float dt);
  void BaseStep(float dt);
  void TakeOff();
  void Land();
  void Turn(float degrees);
  void SetController(const Controller& c);
  void ReleaseOneShots();
  void WallRunProbe();
  void ClimbProbe();
  void GoLimp();
  void FootPlacement();
  void LookAt();
  // Weapons.
  GameObject* HandOf(WeaponState w) const;
  GameObject* HolsterOf(WeaponState w) const;
  void CycleWeapon();
  void DrawWeapon();
  void PutWeaponAway();
  Routine NextWeaponCooldown();
  Routine DrawHolster(bool draw, WeaponState w);
  // Double-tap evade.
  Routine TapCooldown(bool* blocked);
  Routine WallRunCooldown();
  Routine TakeOffFollowUp();
  Routine LandingFollowUp();

  HeroControllerExtension* extension() const;
  HeroCamera* heroCamera() const;

  bool wallRunCooling_ = false;
  int tapKey_ = -1;
  float tapTime_ = 0;
};

}  // namespace game
