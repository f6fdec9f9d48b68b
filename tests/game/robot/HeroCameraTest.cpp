#include "game/robot/HeroCamera.h"

#include <gtest/gtest.h>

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
  EXPECT_NEAR(Vec3::Magnitude(Vec3::Flat(offset)),
              std::hypot(w.heroCam->heroDistance * std::cos(5 * Mathf::Deg2Rad),
                         w.heroCam->shoulderOffset),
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
