/*
 * Runs the robot's health arithmetic, its visibility switches and its animation events in a live
 * RobotWorld. Calls go straight to the extension, and the resulting events land in the static
 * Raised counters, which a RobotWorld clears while it builds its scene. Expected counts therefore
 * start from zero in each new world.
 */
#include "game/robot/HeroControllerExtension.h"

#include <gtest/gtest.h>

#include "tests/game/robot/RobotWorld.h"

namespace {
using namespace robottest;

TEST(HeroControllerExtension, HealthIsDoubledOnEnableAndReportedAsAFraction) {
  RobotWorld w;
  HeroControllerExtension& e = *w.ext;
  EXPECT_FLOAT_EQ(e.healthLeft, 200);
  EXPECT_FLOAT_EQ(e.totalHealth, 200);

  struct Step {
    bool damage;
    float amount;
    float reported;
  };
  // The rows share one robot, so their order matters. From 200: 150 is 0.75, 160 is 0.8, healing
  // by 500 stops at 200, 50 is 0.25, 80 more stops at 0, and healing by 20 gives 0.1.
  const Step steps[] = {{true, 50, 0.75f}, {false, 10, 0.8f}, {false, 500, 1},  {true, 150, 0.25f},
                        {true, 80, 0},     {true, 10, 0},     {false, 20, 0.1f}};
  for (const Step& s : steps) {
    if (s.damage)
      e.ApplyDamage(s.amount);
    else
      e.AddHealth(s.amount);
    ASSERT_FALSE(Raised::health.empty());
    EXPECT_FLOAT_EQ(Raised::health.back(), s.reported) << (s.damage ? "hit " : "heal ") << s.amount;
    EXPECT_GE(e.healthLeft, 0);
    EXPECT_LE(e.healthLeft, e.totalHealth);
  }
  // One report per call, even for the hit at zero health that changes nothing.
  EXPECT_EQ(Raised::health.size(), std::size(steps));
}

TEST(HeroControllerExtension, DamageAfterTheLevelEndedIsIgnoredButHealingIsNot) {
  for (bool failed : {true, false}) {
    // A new world resets GameConstants, so the failed flag does not linger into the level-complete
    // pass.
    RobotWorld w;
    (failed ? game::GameConstants::levelFailed : game::GameConstants::levelComplete) = true;
    w.ext->ApplyDamage(50);
    EXPECT_TRUE(Raised::health.empty());
    EXPECT_FLOAT_EQ(w.ext->healthLeft, 200);
    w.ext->AddHealth(5);
    EXPECT_EQ(Raised::health.size(), 1u);
  }
}

TEST(HeroControllerExtension, WeaponsAndExhaustAreShownOnRequest) {
  RobotWorld w;
  HeroControllerExtension& e = *w.ext;
  EXPECT_FALSE(e.miniGun->activeSelf());
  EXPECT_FALSE(e.rocketLauncher->activeSelf());
  e.ShowWeaponary();
  EXPECT_TRUE(e.miniGun->activeSelf());
  EXPECT_TRUE(e.rocketLauncher->activeSelf());

  ASSERT_EQ(e.flyParticles.size(), 2u);
  e.SetFlyParticles(true);
  for (GameObject* p : e.flyParticles) EXPECT_TRUE(p->activeInHierarchy());
  e.SetFlyParticles(false);
  for (GameObject* p : e.flyParticles) EXPECT_FALSE(p->activeSelf());
  e.flyParticles.clear();
  e.SetFlyParticles(false);  // nothing to switch
}

TEST(HeroControllerExtension, AnimationEventsRelayTheirMomentsAndTheEndInstallsCarrying) {
  RobotWorld w;
  w.Fly();  // in any state
  for (const char* op :
       {"HasPickedUp", "SwitchPersonInHand", "HandleLandingEffect", "pickupAnimHandler"})
    EXPECT_TRUE(w.robot->SendMessage(op)) << op;
  EXPECT_EQ(Raised::pickedUp, 1);
  EXPECT_EQ(Raised::switched, 1);
  EXPECT_EQ(Raised::landing, 1);
  EXPECT_EQ(Raised::setPosition, 1);
  // Still in flight, yet the ground version of the carrying controller is installed, not
  // flyWithPersonInHand.
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.baseCWithPersonInHand));
  EXPECT_FALSE(w.animator().GetBool("PickUp"));
}

TEST(HeroControllerExtension, ALandingFromTheAirPlaysTheLandingEffect) {
  RobotWorld w;
  w.Fly();
  w.Seconds(1);
  w.ctrl->StopFlying();
  w.Seconds(3);
  EXPECT_EQ(w.ctrl->baseState, HeroCtrl::BaseState::Base);
  EXPECT_TRUE(w.ctrl->Grounded());
  EXPECT_GE(Raised::landing, 1);
}

}  // namespace
