/*
 * Assembles the player's robot from the chosen model, the physics and animation components and the
 * settings in the robot data. The model is built early because the later components take their
 * bones, weapons and particles from it. Each component is added first and then has its fields
 * overwritten by an EditorValues reader, so a setting absent from the data keeps the component's
 * own default. The template registration runs the same build.
 */
#include "content/robot/RobotHeroTemplate.h"

#include "content/robot/RobotData.h"
#include "content/robot/RobotLooks.h"
#include "content/robot/RobotModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CombatLayers.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/GameConstants.h"

namespace content {
using namespace engine;
using game::HeroCamera;
using game::HeroControllerExtension;
using game::HeroCtrl;
namespace {

// Each key is spelled like the field it fills, and a misspelt one fails silently by leaving the
// default.
void ApplyHeroCtrl(HeroCtrl& c) {
  EditorValues v{RobotData::Section("HeroCtrl")};
  v("rotSpeed", c.rotSpeed);
  v("baseDrag", c.baseDrag);
  v("animSpeed", c.animSpeed);
  v("moveSpeed", c.moveSpeed);
  v("canJump", c.canJump);
  v("jumpHeight", c.jumpHeight);
  v("groundedDistance", c.groundedDistance);
  v("setFloatDampTime", c.setFloatDampTime);
  v("canEvade", c.canEvade);
  v("doubleTapSpeed", c.doubleTapSpeed);
  v("canWallRun", c.canWallRun);
  v("canClimb", c.canClimb);
  v("climbCheckDistance", c.climbCheckDistance);
  v("canSwim", c.canSwim);
  v("diveRotSpeed", c.diveRotSpeed);
  v("canFly", c.canFly);
  v("flySpeed", c.flySpeed);
  v("flyRotSpeed", c.flyRotSpeed);
  v("flyDrag", c.flyDrag);
  v("canRagdoll", c.canRagdoll);
  v("startRagTime", c.startRagTime);
  v("useIdleFeetPlacement", c.useIdleFeetPlacement);
  // The data lists the layers to leave out, while the field holds the layers to include; Mask does
  // the inversion.
  v.Mask("groundLayersExcept", c.groundLayers);
  v.Mask("wallRunLayersExcept", c.wallRunLayers);
  const RobotData::Controllers& ctl = RobotData::Get().controllers;
  // Filled by position. All six have the same type, so a swapped pair would still compile and play
  // the wrong animations.
  c.animCtrl = {
      ctl.baseC, ctl.climb, ctl.swim, ctl.fly, ctl.baseCWithPersonInHand, ctl.flyWithPersonInHand};
}

void ApplyHeroCamera(HeroCamera& c) {
  EditorValues v{RobotData::Section("HeroCamera")};
  v("heroHeight", c.heroHeight);
  v("heroDistance", c.heroDistance);
  v("shoulderOffset", c.shoulderOffset);
  v("minDistance", c.minDistance);
  v("maxDistance", c.maxDistance);
  v("zoomRate", c.zoomRate);
  v("zoomDampening", c.zoomDampening);
  v("xSpeed", c.xSpeed);
  v("ySpeed", c.ySpeed);
  v("rotationDampening", c.rotationDampening);
  v("offsetFromWall", c.offsetFromWall);
  v("fpsCamDist", c.fpsCamDist);
  v("useIdleOrbit", c.useIdleOrbit);
  v.Mask("collisionLayersExcept", c.collisionLayers);
}

}  // namespace

GameObject* BuildRobotHeroObject(Transform* parent) {
  GameObject* robot = GameObject::Create("RobotHero", parent);
  robot->SetTag("Player");
  EditorValues body{RobotData::Section("body")};
  // Stays at kRobotLayer unless the data holds an integer for it.
  int layer = game::kRobotLayer;
  body("layer", layer);
  robot->SetLayer(layer);

  // The chosen robot's body, in its look; the hub swaps the look for the warning blink.
  RegisterRobotLooks();
  const auto& looks = RobotLookTextures();
  int look = game::GameConstants::currentRobot;
  // An index outside the list becomes 0, so 7 gives robot 0, whereas MechPlanFor would clamp it to
  // 4. Settling it here keeps the model and the texture on the same robot.
  if (look < 0 || look >= static_cast<int>(looks.size())) look = 0;
  RobotModel model = BuildRobotModel(robot->transform(), look);
  // The material is a single shared object that starts with look 0, so the texture has to be set
  // at every build, and it changes for everything drawn with that material.
  RobotBodyMaterial()->SetMainTexture(looks[static_cast<size_t>(look)]);

  robot->AddComponent<Rigidbody>();
  auto* capsule = robot->AddComponent<CapsuleCollider>();
  // The defaults belong together: a centre at 1.7 is half the height of 3.4, which puts the
  // capsule's lower end at the robot's origin. Data that changes one normally has to change the
  // other.
  capsule->SetCenter(body.Vec("capsuleCenter", {0, 1.7f, 0}));
  float radius = 0.75f, height = 3.4f;
  body("capsuleRadius", radius);
  body("capsuleHeight", height);
  capsule->SetRadius(radius);
  capsule->SetHeight(height);

  auto* animator = robot->AddComponent<Animator>(RobotData::Get().controllers.baseC);
  // These names must match the joints in RobotJoints, listed from hip to foot.
  animator->SetIKChain(AvatarIKGoal::LeftFoot, "LeftUpLeg", "LeftLeg", "LeftFoot");
  animator->SetIKChain(AvatarIKGoal::RightFoot, "RightUpLeg", "RightLeg", "RightFoot");
  animator->SetLookAtJoint("head");

  auto* ctrl = robot->AddComponent<HeroCtrl>();
  ApplyHeroCtrl(*ctrl);
  ctrl->rootBone = model.rootBone;

  auto* ext = robot->AddComponent<HeroControllerExtension>();
  EditorValues health{RobotData::Section("HeroControllerExtension")};
  health("healthLeft", ext->healthLeft);
  health("totalHealth", ext->totalHealth);
  // Zero, negative and NaN totals all fail this test and become 100; healthLeft is left as read.
  if (!(ext->totalHealth > 0)) ext->totalHealth = 100;
  ext->miniGun = model.miniGun;
  ext->rocketLauncher = model.rocketLauncher;
  ext->flyParticles = model.flyParticles;

  auto* camera = robot->AddComponent<HeroCamera>();
  ApplyHeroCamera(*camera);
  camera->headBone = model.head;
  // Looked up once, during the build; a camera created later has to be assigned by hand.
  if (GameObject* cam = GameObject::FindWithTag("MainCamera")) camera->cam = &cam->transform();
  return robot;
}

void RegisterRobotHeroTemplate() {
  // The lambda puts the build off until the template is used, so currentRobot is read at that
  // moment and not at registration.
  Templates::Register("RobotHero", [](Transform* parent) { return BuildRobotHeroObject(parent); });
}

}  // namespace content
