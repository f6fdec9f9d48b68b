/*
 * Drives the robot controller through walking, flight, swimming and carrying in fixed 0.02 s
 * steps. A flight request only sets latches; the next step changes baseState and the animator
 * controller, and RobotFlyingStopped follows about 0.1 s later, so the tests look between single
 * steps. Results are read from the rigidbody, the animator, the follow camera and the Raised
 * counters. Input is static and is reset when a RobotWorld is destroyed, which keeps one world's
 * stick and keys out of the next.
 */
#include "game/robot/HeroCtrl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/robot/RobotWorld.h"

namespace {
using namespace robottest;
using State = HeroCtrl::BaseState;

// One row of the latch table. The raised field is a running total since the world was built, so
// the landing row expects 2, not 1.
struct Latches {
  bool doFly, isFlying, isNotFlying;
  State state;
  int raised;
};

// Uses EXPECT throughout, so one wrong latch does not hide the others, and the moment names the
// failing row.
void ExpectLatches(const HeroCtrl& c, const Latches& want, const char* moment) {
  EXPECT_EQ(c.doFly, want.doFly) << moment;
  EXPECT_EQ(c.isFlying, want.isFlying) << moment;
  EXPECT_EQ(c.isNotFlying, want.isNotFlying) << moment;
  EXPECT_EQ(c.baseState, want.state) << moment;
  EXPECT_EQ(Raised::flyingStopped, want.raised) << moment;
}

// Steps until RobotFlyingStopped has been raised `count` times; returns the seconds taken.
double UntilRaised(RobotWorld& w, int count) {
  double t = 0;
  // The count is a total, not an increment. The two-second limit ends the loop if the event never
  // comes, and the caller's time check then fails.
  while (Raised::flyingStopped < count && t < 2) {
    w.Steps(1);
    t += kStep;
  }
  return t;
}

TEST(HeroCtrl, FlightLatchesFollowTheTableThroughOneTakeOffAndOneLanding) {
  RobotWorld w;
  HeroCtrl& c = *w.ctrl;
  ExpectLatches(c, {false, false, false, State::Base, 0}, "on foot");

  c.StartFlying();
  ExpectLatches(c, {true, false, false, State::Base, 0}, "take-off requested");
  // The camera's pitch limits and the particles change inside the request itself, before any step
  // has run.
  EXPECT_EQ(w.heroCam->minAngleY, -50);
  EXPECT_EQ(w.heroCam->maxAngleY, 60);
  EXPECT_TRUE(w.ext->flyParticles[0]->activeSelf());

  w.Steps(1);
  // The state changes in a single step, but doFly stays set until the take-off settles.
  ExpectLatches(c, {true, true, false, State::Fly, 0}, "take-off step");
  EXPECT_FALSE(w.body->useGravity());
  EXPECT_NEAR(w.body->velocity().y, 5, 0.2f);
  EXPECT_TRUE(w.Controller(c.animCtrl.fly));

  // About five steps of 0.02 s, counted from after the take-off step; the tolerance admits one
  // step either way.
  EXPECT_NEAR(UntilRaised(w, 1), 0.1, 0.03);
  ExpectLatches(c, {false, false, false, State::Fly, 1}, "take-off settled");
  EXPECT_TRUE(c.PlayerState());

  w.Seconds(0.3);
  c.StopFlying();
  ExpectLatches(c, {true, false, true, State::Fly, 1}, "landing requested");
  // Equal limits pin the camera pitch at 5 degrees for the landing.
  EXPECT_EQ(w.heroCam->minAngleY, 5);
  EXPECT_EQ(w.heroCam->maxAngleY, 5);
  EXPECT_FALSE(w.ext->flyParticles[0]->activeSelf());

  w.Steps(1);
  ExpectLatches(c, {true, false, true, State::Base, 1}, "landing step");
  EXPECT_TRUE(w.body->useGravity());
  EXPECT_TRUE(w.Controller(c.animCtrl.baseC));

  EXPECT_NEAR(UntilRaised(w, 2), 0.1, 0.03);
  // Unlike isFlying after a take-off, isNotFlying stays set once the landing has settled.
  ExpectLatches(c, {false, false, true, State::Base, 2}, "landing settled");
  EXPECT_FALSE(c.PlayerState());

  // The landing latch keeps a stale request from taking off again.
  c.doFly = true;
  w.Steps(3);
  EXPECT_EQ(c.baseState, State::Base);
}

TEST(HeroCtrl, RequestsForTheStateAlreadyReachedReportAtOnceAndChangeNothing) {
  RobotWorld w;
  w.ctrl->StopFlying();
  // The event comes from within the call, as no step has run since the request.
  EXPECT_EQ(Raised::flyingStopped, 1);
  EXPECT_FALSE(w.ctrl->doFly);
  EXPECT_EQ(w.ctrl->baseState, State::Base);

  w.Fly();
  // The take-off in Fly has already raised the event, so only the difference is checked.
  const int before = Raised::flyingStopped;
  w.ctrl->StartFlying();
  EXPECT_EQ(Raised::flyingStopped, before + 1);
  EXPECT_FALSE(w.ctrl->doFly);
  w.Steps(10);
  EXPECT_EQ(w.ctrl->baseState, State::Fly);
}

TEST(HeroCtrl, WithoutFlightAllowedTheTakeOffRequestIsReissuedAndNeverSettles) {
  RobotWorld w;
  w.ctrl->canFly = false;
  w.ctrl->StartFlying();
  // More than five times the usual settling time, so a missing event is not merely a late one.
  w.Seconds(0.55);
  EXPECT_EQ(Raised::flyingStopped, 0);
  EXPECT_EQ(w.ctrl->baseState, State::Base);
  EXPECT_TRUE(w.body->useGravity());
}

TEST(HeroCtrl, FlightSpeedIsFlySpeedWhateverTheStickDeflection) {
  RobotWorld w;
  w.ctrl->flyDrag = 0;  // read the speed the step sets, undamped
  w.Fly();
  struct Stick {
    float h, v;
  };
  // Deflections run from 0.15 to 1, with the 0.3, 0.4 pair at 0.5; the speed must come out the
  // same for all of them.
  for (Stick s :
       {Stick{0, 0.15f}, Stick{0, 1}, Stick{0.3f, 0.4f}, Stick{-1, 0}, Stick{0.7f, -0.7f}}) {
    Input::SetAxis("Horizontal", s.h);
    Input::SetAxis("Vertical", s.v);
    w.Steps(2);
    EXPECT_NEAR(Vec3::Magnitude(w.body->velocity()), w.ctrl->flySpeed, 1e-3f) << s.h << ", " << s.v;
  }
}

TEST(HeroCtrl, ReleasedStickLetsTheRobotDriftSlowedOnlyByTheDrag) {
  RobotWorld w;
  w.Fly();
  Input::SetAxis("Vertical", 1);
  w.Steps(3);
  Input::SetAxis("Vertical", 0);
  // This step takes in the released stick, so the speed read next belongs to the drift alone.
  w.Steps(1);
  const Vector3 start = w.body->velocity();
  const float height = w.robot->transform().position().y;
  const int steps = 25;
  w.Steps(steps);
  // Each step multiplies the speed by one minus drag times step length. A drag of 1, for example,
  // would leave 0.98 to the power 25, about 0.60 of the speed.
  const float keep = std::pow(1 - w.ctrl->flyDrag * static_cast<float>(kStep), steps);
  const Vector3 now = w.body->velocity();
  EXPECT_NEAR(Vec3::Magnitude(now), Vec3::Magnitude(start) * keep, 0.05f);
  // A dot product of unit vectors near 1 means the direction has not changed.
  EXPECT_GT(Vec3::Dot(Vec3::Normalized(now), Vec3::Normalized(start)), 0.999f);
  EXPECT_GE(w.robot->transform().position().y, height - 0.01f);  // no fall
}

TEST(HeroCtrl, PushedAlongTheGroundInFlightTheRobotIsKickedUpALittleOverThirteen) {
  RobotWorld w;
  w.ctrl->flyDrag = 0;
  w.Fly();
  // Back on the ground, still flying, pushing level into it.
  w.robot->transform().SetPosition({0, 0, 0});
  w.body->SetVelocity({0, 0, 0});
  w.camera->transform().SetRotation(Quat::Euler(0, 0, 0));
  // The follow camera would otherwise be free to turn the view away from the level rotation just
  // set.
  w.heroCam->SetEnabled(false);
  w.ctrl->groundTime = 0;
  Input::SetAxis("Vertical", 1);
  float kick = 0;
  int steps = 0;
  // Gives up after 60 steps, or 1.2 s, twice the expected 0.6 s. The threshold of 1 in the loop
  // tells the kick from ordinary level motion.
  while (kick == 0 && steps < 60) {
    w.Steps(1);
    ++steps;
    if (w.body->velocity().y > 1) kick = w.body->velocity().y;
  }
  EXPECT_GT(kick, 13.2f);
  EXPECT_LT(kick, 13.7f);
  EXPECT_NEAR(steps * kStep, 0.6, 0.05);
  // The timer starts again from zero after the kick.
  EXPECT_EQ(w.ctrl->groundTime, 0);
}

TEST(HeroCtrl, TurnRatesFollowTheDragOnFootAndInFlightAndStopWhileShiftIsHeld) {
  struct Case {
    bool flying;
    float drag;
    bool shift;
    float degreesPerSecond;
  };
  // The rate is proportional to the drag: 45 degrees a second per unit on foot, so 0.5 gives 22.5,
  // but only 5 per unit in flight. The sign of the drag sets the direction.
  const Case cases[] = {
      {false, 1, false, 45}, {false, 0.5f, false, 22.5f}, {false, 1, true, 0},
      {true, 1, false, 5},   {true, -1, false, -5},       {true, 1, true, 0},
  };
  for (const Case& c : cases) {
    RobotWorld w;
    w.heroCam->useIdleOrbit = false;  // the idle orbit would stop turning on foot
    w.ctrl->canRotate = true;
    if (c.flying) w.Fly();
    if (c.shift) Input::PressKey("LeftShift");
    Input::SetAxis("Horizontal_Touch", c.drag);
    w.Steps(1);
    const float before = w.Yaw();
    w.Seconds(1);
    // Yaw wraps at 360, so a turn from 0 to 355 must count as -5 rather than 355.
    const float turned = Mathf::DeltaAngle(before, w.Yaw());
    EXPECT_NEAR(turned, c.degreesPerSecond, 0.6f)
        << (c.flying ? "flying" : "on foot") << " drag " << c.drag << " shift " << c.shift;
  }
}

TEST(HeroCtrl, OnFootHorizontalVelocityIsZeroedAndOnlyTheAnimationMovesTheBody) {
  RobotWorld w;
  w.body->SetVelocity({6, 0, -4});
  w.Steps(1);
  EXPECT_NEAR(w.body->velocity().x, 0, 1e-3f);
  EXPECT_NEAR(w.body->velocity().z, 0, 1e-3f);

  // Each walk gets its own world and starts at the origin, so the final position is also the
  // distance covered.
  auto walked = [](float moveSpeed) {
    RobotWorld walker;
    walker.ctrl->moveSpeed = moveSpeed;
    Input::SetAxis("Vertical", 1);
    walker.Seconds(2);
    return walker.robot->transform().position();
  };
  const Vector3 slow = walked(1.5f), fast = walked(3);
  EXPECT_GT(slow.z, 2);
  EXPECT_NEAR(slow.x, 0, 0.1f);
  // Doubling moveSpeed from 1.5 to 3 must double the distance.
  EXPECT_NEAR(fast.z / slow.z, 2, 0.1f);
}

TEST(HeroCtrl, FlightTiltFollowsTheCameraPitchAboveFiveDegrees) {
  struct Case {
    float cameraPitch;  // degrees below level
    float tilt;         // settled model tilt; 0 when not applied
  };
  // Between the threshold and 45 the tilt equals the pitch, but looking straight down gives 140,
  // not 90. A pitch of 4 lies below the threshold, and -30 looks upwards.
  const Case cases[] = {{90, 140}, {45, 45}, {20, 20}, {4, 0}, {0, 0}, {-30, 0}};
  for (const Case& c : cases) {
    RobotWorld w;
    w.ctrl->flyRotSpeed = 3;
    w.Fly();
    w.heroCam->SetEnabled(false);
    w.camera->transform().SetRotation(Quat::Euler(c.cameraPitch, 0, 0));
    // The tilt is approached gradually, so it gets six seconds to settle before it is measured.
    w.Seconds(6);
    // The bone's untilted pose is itself a -90 degree roll, so the tilt is measured from that pose
    // and not from identity.
    const Quaternion rest = Quat::AngleAxis(-90, Vec3::forward);
    const float applied = Quat::Angle(rest, w.ctrl->rootBone->localRotation());
    EXPECT_NEAR(applied, c.tilt, 1.5f) << "pitch " << c.cameraPitch;
    if (c.tilt > 0) {
      EXPECT_NEAR(w.ctrl->curAngle, c.tilt, 1.5f);
    }
  }
}

TEST(HeroCtrl, PickUpStartsOnlyOnFootWithThePlainController) {
  // The trigger box spans heights -1 to 3 and z from 35 to 45, so the robot swims at z 40 and is
  // clear of the water at the origin.
  RobotWorld w([] {
    GameObject* water = GameObject::Create("WaterTrigger");
    water->transform().SetPosition({0, 1, 40});
    auto* box = water->AddComponent<BoxCollider>();
    box->SetSize({10, 4, 10});
    box->SetIsTrigger(true);
  });
  // In flight.
  w.Fly();
  w.ctrl->PickUpPerson();
  EXPECT_FALSE(w.ctrl->isPersonInHand);
  w.ctrl->StopFlying();
  w.Seconds(3);
  // Later parts depend on the state reached here, so a failure ends the test.
  ASSERT_EQ(w.ctrl->baseState, State::Base);
  // In water.
  w.robot->transform().SetPosition({0, 0.5f, 40});
  w.Steps(2);
  ASSERT_EQ(w.ctrl->baseState, State::Swim);
  w.ctrl->PickUpPerson();
  EXPECT_FALSE(w.ctrl->isPersonInHand);
  w.robot->transform().SetPosition({0, 0, 0});
  w.Steps(2);
  ASSERT_EQ(w.ctrl->baseState, State::Base);
  // On foot, plain.
  w.ctrl->PickUpPerson();
  EXPECT_TRUE(w.ctrl->isPersonInHand);
  EXPECT_TRUE(w.animator().GetBool("PickUp"));
  // While carrying.
  w.ctrl->ChangeAnimator();
  w.ctrl->PickUpPerson();
  EXPECT_TRUE(w.ctrl->isPersonInHand);
}

TEST(HeroCtrl, ThePickUpAnimationReportsItsMomentsAndInstallsTheCarryingController) {
  RobotWorld w;
  w.ctrl->PickUpPerson();
  // No message is sent by hand here: the events must come from the playing clip, each exactly
  // once.
  w.Seconds(3);
  EXPECT_EQ(Raised::pickedUp, 1);
  EXPECT_EQ(Raised::switched, 1);
  EXPECT_EQ(Raised::setPosition, 1);
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.baseCWithPersonInHand));
  EXPECT_FALSE(w.animator().GetBool("PickUp"));
}

TEST(HeroCtrl, CarryingSwapsInTheCarryingControllersAtTakeOffAndLanding) {
  RobotWorld w;
  // Setting the flag directly skips the pick-up animation; ChangeAnimator then installs the
  // controller that matches it.
  w.ctrl->isPersonInHand = true;
  w.ctrl->ChangeAnimator();
  w.Fly();
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.flyWithPersonInHand));
  w.ctrl->StopFlying();
  w.Steps(1);
  EXPECT_EQ(w.ctrl->baseState, State::Base);
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.baseCWithPersonInHand));
}

TEST(HeroCtrl, GotoNormalModeInFlightInstallsThePlainControllerAndLandsWithIt) {
  RobotWorld w;
  w.ctrl->isPersonInHand = true;
  w.ctrl->ChangeAnimator();
  w.Fly();
  w.ctrl->GotoNormalMode();
  EXPECT_FALSE(w.ctrl->isPersonInHand);
  // The controller changes inside the call while baseState stays at Fly; the next step brings the
  // state into line.
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.baseC));
  EXPECT_EQ(w.ctrl->baseState, State::Fly);
  w.Steps(1);
  EXPECT_EQ(w.ctrl->baseState, State::Base);
  EXPECT_TRUE(w.Controller(w.ctrl->animCtrl.baseC));
}

TEST(HeroCtrl, SettingsThatReachTheAnimatorOnlyAtStartAndAxesResampledEachStep) {
  RobotWorld w;
  EXPECT_FLOAT_EQ(w.animator().speed, 1.2f);
  w.ctrl->animSpeed = 2.3f;
  w.Steps(5);
  // The animator keeps the speed it took at start, so later writes to animSpeed do not reach it.
  EXPECT_FLOAT_EQ(w.animator().speed, 1.2f);

  Input::SetAxis("Vertical", 0.5f);
  Input::SetAxis("Horizontal", -0.25f);
  w.Steps(1);
  w.ctrl->h = w.ctrl->v = 0;  // the hub releasing the stick
  w.Steps(1);
  EXPECT_FLOAT_EQ(w.ctrl->v, 0.5f);
  EXPECT_FLOAT_EQ(w.ctrl->h, -0.25f);
}

TEST(HeroCtrl, AMissingRootBoneIsReportedAtStart) {
  LogCapture log;
  RobotWorld w([] {});
  EXPECT_EQ(log.Count("Root Bone not assigned!"), 0);
  testing_support::TestWorld bare([](Scene&) {
    GameObject* robot = content::BuildRobotHeroObject();
    // Cleared during the scene build, before the first frame. Two frames then show that the
    // message is logged once, not per frame.
    robot->GetComponent<HeroCtrl>()->rootBone = nullptr;
  });
  bare.Frames(2);
  EXPECT_EQ(log.Count("Root Bone not assigned! -  Please assign your character's root bone to the "
                      "Root Bone field"),
            1);
}

}  // namespace
