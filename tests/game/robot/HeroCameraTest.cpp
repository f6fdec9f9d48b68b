#include "game/robot/HeroCamera.h"

#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"
#include "game/robot/HeroCtrl.h"
#include "game/state/PlayerOptions.h"
#include "tests/game/robot/RobotWorld.h"

namespace {
using namespace robottest;

float Pitch(const GameObject* camera) {
  const float x = camera->transform().eulerAngles().x;
  return x > 180 ? x - 360 : x;
}

TEST(HeroCamera, PitchIsHeldAtFiveOnFootAndRangesFromMinusFiftyToSixtyAfterATakeOffRequest) {
  RobotWorld w;
  w.ctrl->StopFlying();  // the on-foot limits
  struct Drag {
    float axis;
    float pitch;
  };
  for (Drag d : {Drag{1, 5}, Drag{-1, 5}}) {
    Input::SetAxis("Vertical_Touch", d.axis);
    w.Seconds(1);
    EXPECT_NEAR(Pitch(w.camera), d.pitch, 0.01f) << "on foot, drag " << d.axis;
  }
  w.ctrl->StartFlying();
  for (Drag d : {Drag{1, -50}, Drag{-1, 60}, Drag{1, -50}}) {
    Input::SetAxis("Vertical_Touch", d.axis);
    w.Seconds(1.5);
    EXPECT_NEAR(Pitch(w.camera), d.pitch, 0.01f) << "flight, drag " << d.axis;
  }
}

TEST(HeroCamera, StandingStillTheDragOrbitsTheCameraAndMovingTurnsTheRobotToIt) {
  RobotWorld w;
  const float robotYaw = w.Yaw();
  Input::SetAxis("Horizontal_Touch", 1);
  w.Seconds(0.4);
  Input::SetAxis("Horizontal_Touch", 0);
  w.Steps(1);
  EXPECT_EQ(w.heroCam->camState, HeroCamera::CameraState::Orbit);
  EXPECT_FALSE(w.ctrl->canRotate);
  EXPECT_NEAR(Mathf::DeltaAngle(robotYaw, w.Yaw()), 0, 0.01f);
  const float cameraYaw = w.camera->transform().eulerAngles().y;
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(robotYaw, cameraYaw)), 30);
  // The orbit keeps the distance: the camera stays on its circle around the robot, set off to
  // its right by the shoulder.
  const Vector3 offset = w.camera->transform().position() - w.robot->transform().position();
  EXPECT_NEAR(
      Vec3::Magnitude(Vec3::Flat(offset)),
      std::hypot(w.heroCam->heroDistance * std::cos(5 * Mathf::Deg2Rad), w.heroCam->shoulderOffset),
      0.05f);

  Input::SetAxis("Vertical", 0.01f);  // hardly moving: the turn comes from the camera
  w.Steps(1);
  EXPECT_EQ(w.heroCam->camState, HeroCamera::CameraState::ThirdPerson);
  EXPECT_TRUE(w.ctrl->canRotate);
  EXPECT_LT(std::fabs(Mathf::DeltaAngle(w.Yaw(), cameraYaw)),
            0.6f * std::fabs(Mathf::DeltaAngle(robotYaw, cameraYaw)));
  EXPECT_FLOAT_EQ(w.heroCam->desDist, w.heroCam->heroDistance);  // the zoom never changes
}

TEST(HeroCamera, AWallBehindTheRobotPullsTheCameraInAtOnceAndItEasesOutWhenGone) {
  GameObject* wall = nullptr;
  RobotWorld w([&wall] {
    wall = Solid("Wall", {0, 4, -4}, {12, 8, 0.5f});
    wall->SetActive(false);
  });
  HeroCamera& c = *w.heroCam;
  EXPECT_NEAR(c.curDist, c.heroDistance, 0.01f);
  wall->SetActive(true);
  w.Steps(1);
  EXPECT_LT(c.curDist, 4.5f);  // in front of the wall in one frame
  const float pulled = c.curDist;
  wall->SetActive(false);
  w.Steps(1);
  EXPECT_GT(c.curDist, pulled);
  EXPECT_LT(c.curDist, pulled + 1);
  w.Seconds(3);
  EXPECT_NEAR(c.curDist, c.heroDistance, 0.05f);
}

// The player's look options: the sensitivity multiplies what a drag does, the invert option
// flips which way a vertical drag pitches.
TEST(HeroCamera, LookSensitivityScalesTheDragAndInvertFlipsThePitch) {
  engine::Prefs::Open("");
  engine::Prefs::DeleteAll();
  struct Case {
    float sensitivity;
    bool invert;
  };
  float orbitAtOne = 0, pitchAtOne = 0;
  for (Case c : {Case{1, false}, Case{2, false}, Case{1, true}}) {
    RobotWorld w;
    game::PlayerOptions::SetLookSensitivity(c.sensitivity);
    game::PlayerOptions::SetInvertLook(c.invert);
    w.ctrl->StartFlying();  // free pitch
    w.Steps(1);
    const float yaw = w.camera->transform().eulerAngles().y, pitch = Pitch(w.camera);
    Input::SetAxis("Horizontal_Touch", 0.1f);
    Input::SetAxis("Vertical_Touch", 0.1f);
    w.Steps(5);
    Input::SetAxis("Horizontal_Touch", 0);
    Input::SetAxis("Vertical_Touch", 0);
    const float orbit = Mathf::DeltaAngle(yaw, w.camera->transform().eulerAngles().y);
    const float pitched = Pitch(w.camera) - pitch;
    EXPECT_EQ(w.robot->GetComponent<game::HeroCtrl>()->lookFactor, c.sensitivity);
    EXPECT_EQ(w.heroCam->invertMouseY, c.invert);
    if (c.sensitivity == 1 && !c.invert) {
      orbitAtOne = orbit, pitchAtOne = pitched;
      EXPECT_NE(orbit, 0);
      EXPECT_LT(pitched, 0) << "dragging up lowers the pitch angle";
    } else if (c.invert) {
      EXPECT_NEAR(pitched, -pitchAtOne, 0.01f);
    } else {
      EXPECT_NEAR(orbit, 2 * orbitAtOne, 0.05f);
      EXPECT_NEAR(pitched, 2 * pitchAtOne, 0.05f);
    }
  }
  engine::Prefs::DeleteAll();
}

TEST(HeroCamera, PitchLimitWrapsOnceThenClamps) {
  struct Case {
    float angle, lo, hi, want;
  };
  const Case cases[] = {{-370, -50, 60, -10}, {370, -50, 60, 10}, {200, -50, 60, 60},
                        {-80, -50, 60, -50},  {12, 5, 5, 5},      {30, -50, 60, 30}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(HeroCamera::ClampAngle(c.angle, c.lo, c.hi), c.want) << c.angle;
}

}  // namespace
