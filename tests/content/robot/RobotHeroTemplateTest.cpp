/*
 * Builds the robot and its camera in a small world and checks that the finished objects are wired
 * to each other. The template is registered first, then the world's setup creates the camera and
 * instantiates "RobotHero" by name. The checks then go from the robot's components to its bones,
 * controllers and hidden weapons, and on through HeroCamera to the camera rig with the shake and
 * lens below it.
 */
#include "content/robot/RobotHeroTemplate.h"

#include <gtest/gtest.h>

#include "content/robot/RobotLooks.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RadialBlur.h"
#include "game/robot/HeroCamera.h"
#include "game/robot/HeroControllerExtension.h"
#include "game/robot/HeroCtrl.h"
#include "game/robot/ShakeCamera.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;

TEST(RobotHeroTemplate, TheTemplateAndTheSceneGroupBuildTheWiredRobotAndItsCamera) {
  content::RegisterRobotHeroTemplate();
  ASSERT_TRUE(Templates::Get("RobotHero"));
  // Chosen before the world is built, because the build picks the look from it; index 3 is what
  // the texture check below expects.
  game::GameConstants::currentRobot = 3;
  GameObject *robot = nullptr, *camera = nullptr;
  testing_support::TestWorld w([&](Scene&) {
    // The camera exists before the robot does, and the robot's HeroCamera must end up holding this
    // very transform.
    camera = content::BuildMainCamera();
    robot = Instantiate("RobotHero", {5, 0, 5}, Quat::identity);
  });
  // The choice is static and would carry over into other tests. The body material keeps the
  // texture it was given during the build, so it can still be compared with entry 3 afterwards.
  game::GameConstants::currentRobot = 0;
  ASSERT_TRUE(robot);
  EXPECT_EQ(robot->name(), "RobotHero");
  EXPECT_EQ(robot->tag(), "Player");
  for (bool present : {robot->GetComponent<Rigidbody>() != nullptr,
                       robot->GetComponent<CapsuleCollider>() != nullptr,
                       robot->GetComponent<Animator>() != nullptr,
                       robot->GetComponent<game::HeroCtrl>() != nullptr,
                       robot->GetComponent<game::HeroControllerExtension>() != nullptr})
    EXPECT_TRUE(present);

  auto* ctrl = robot->GetComponent<game::HeroCtrl>();
  ASSERT_TRUE(ctrl->rootBone);
  EXPECT_EQ(ctrl->rootBone->gameObject().name(), "Pelvis");
  EXPECT_TRUE(ctrl->animCtrl.baseC && ctrl->animCtrl.fly && ctrl->animCtrl.swim &&
              ctrl->animCtrl.climb && ctrl->animCtrl.baseCWithPersonInHand &&
              ctrl->animCtrl.flyWithPersonInHand);
  auto* ext = robot->GetComponent<game::HeroControllerExtension>();
  EXPECT_FALSE(ext->miniGun->activeSelf());
  EXPECT_FALSE(ext->rocketLauncher->activeSelf());
  EXPECT_TRUE(GameObject::FindWithTag("Launcher") == nullptr);  // hidden with its launcher
  EXPECT_EQ(content::RobotBodyMaterial()->mainTextureName(), content::RobotLookTextures()[3]);

  // The follow camera moves the rig; the shake and the lens sit below it.
  auto* heroCam = robot->GetComponent<game::HeroCamera>();
  ASSERT_EQ(heroCam->cam, &camera->transform());
  EXPECT_EQ(heroCam->headBone->gameObject().name(), "head");
  auto* shake = camera->GetComponentInChildren<game::ShakeCamera>();
  ASSERT_TRUE(shake);
  // The shake needs a transform of its own: on the rig's it would compete with the follow camera
  // for the same position.
  EXPECT_NE(&shake->transform(), heroCam->cam);
  auto* lens = shake->GetComponent<Camera>();
  ASSERT_TRUE(lens);
  ASSERT_TRUE(shake->GetComponent<RadialBlur>());
  // The blur is fitted from the start but switched off, so the ordinary view is drawn without it.
  EXPECT_FALSE(shake->GetComponent<RadialBlur>()->enabled());
  EXPECT_EQ(camera->tag(), "MainCamera");
}

}  // namespace
