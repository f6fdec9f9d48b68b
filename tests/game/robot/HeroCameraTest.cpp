#include "game/robot/HeroCamera.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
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

// The screen rectangles (1280 x 720) of the robot's parts as the follow camera sees them, and
// whether a world point lands on one of them: what stands there is behind the robot.
struct RobotOnScreen {
  std::vector<std::pair<Vector2, Vector2>> parts;  // min, max

  explicit RobotOnScreen(const RobotWorld& w) {
    auto* lens = w.camera->GetComponent<Camera>();
    std::vector<MeshRenderer*> renderers;
    w.robot->GetComponentsInChildren(renderers);
    for (MeshRenderer* r : renderers) {
      if (!r->enabled() || !r->mesh || !r->gameObject().activeInHierarchy()) continue;
      const Bounds b = r->mesh->bounds().Transformed(r->transform().localToWorldMatrix());
      Vector2 lo{1e9f}, hi{-1e9f};
      for (int c = 0; c < 8; ++c) {
        const Vector3 corner{c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y,
                             c & 4 ? b.max().z : b.min().z};
        const Vector3 p = lens->WorldToScreenPoint(corner, {1280, 720});
        lo = glm::min(lo, Vector2(p)), hi = glm::max(hi, Vector2(p));
      }
      parts.push_back({lo, hi});
    }
  }
  bool Covers(const Camera& lens, const Vector3& world) const {
    const Vector2 p(lens.WorldToScreenPoint(world, {1280, 720}));
    for (const auto& [lo, hi] : parts)
      if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) return true;
    return false;
  }
};

// What lies ahead of the robot, from a soldier's feet to an enemy robot's chest, stands beside
// it on screen, not behind it, and the robot itself is in the view.
void ExpectAheadInSight(const RobotWorld& w, const Camera& lens, const std::string& what) {
  const Transform& robot = w.robot->transform();
  const RobotOnScreen seen(w);
  ASSERT_FALSE(seen.parts.empty());
  const Vector3 middle = lens.WorldToScreenPoint(robot.position() + Vector3{0, 2, 0}, {1280, 720});
  EXPECT_TRUE(middle.z > 0 && middle.x > 0 && middle.x < 1280 && middle.y > 0 && middle.y < 720)
      << what << ": the robot is out of the view";
  for (float ahead : {12.0f, 20.0f, 40.0f, 80.0f})
    for (float height : {0.0f, 1.5f, 3.5f}) {
      const Vector3 target =
          robot.position() + Vec3::Flat(robot.forward()) * ahead + Vector3{0, height, 0};
      EXPECT_FALSE(seen.Covers(lens, target))
          << what << ": hidden behind the robot " << ahead << " m ahead, " << height << " m up";
    }
}

TEST(HeroCamera, FramesTheRobotOverTheShoulderSoWhatItHeadsForStaysInSight) {
  RobotWorld w;
  auto* lens = w.camera->AddComponent<Camera>();
  struct Case {
    const char* what;
    bool fly;
    float drag;  // vertical drag held a moment: pitches the flight view
  };
  for (Case c : {Case{"walking", false, 0}, Case{"flying level", true, 0},
                 Case{"flying, looking down", true, -1}, Case{"flying, looking up", true, 1}}) {
    if (c.fly) w.Fly();
    Input::SetAxis("Vertical", 1);  // moving on: the camera settles behind
    w.Seconds(3);
    Input::SetAxis("Vertical_Touch", c.drag);
    w.Steps(5);
    Input::SetAxis("Vertical_Touch", 0);
    w.Steps(1);
    ExpectAheadInSight(w, *lens, c.what);
  }
  Input::SetAxis("Vertical", 0);
}

// Pulled in by a wall behind, the camera keeps its shoulder: closer, the robot still stands aside.
TEST(HeroCamera, AWallBehindKeepsTheShoulderSoWhatIsAheadStaysInSight) {
  RobotWorld w([] { Solid("Wall", {0, 4, -5}, {20, 8, 0.5f}); });
  auto* lens = w.camera->AddComponent<Camera>();
  w.Steps(1);
  const float z = w.camera->transform().position().z;
  EXPECT_GT(z, -4.75f) << "behind the wall";
  EXPECT_LT(z, -4) << "pulled in further than the wall asks";
  EXPECT_NEAR(w.heroCam->curShoulder, std::fabs(w.heroCam->shoulderOffset), 0.01f);
  ExpectAheadInSight(w, *lens, "pulled in");
}

// A building beside the robot on the camera's side: the camera comes in behind the robot rather
// than ending inside the wall, and still sees the robot.
TEST(HeroCamera, AWallOnTheShoulderSideNeverHasTheCameraInsideIt) {
  GameObject* wall = nullptr;
  RobotWorld w([&wall] { wall = Solid("Wall", {4.2f, 6, 0}, {4, 12, 40}); });
  for (float gap : {3.0f, 1.6f, 0.9f}) {  // from the robot's side to the wall
    wall->transform().SetPosition({gap + 2, 6, 0});
    w.Steps(1);
    const Vector3 eye = w.camera->transform().position();
    const Vector3 look =
        w.robot->transform().position() + Vector3{0, w.heroCam->heroHeight / 1.2f, 0};
    EXPECT_LT(eye.x, gap) << "inside the wall " << gap << " m from the robot";
    EXPECT_FALSE(
        Physics::Linecast(look, eye, w.heroCam->collisionLayers, QueryTriggerInteraction::Ignore))
        << "the wall stands between the camera and the robot, " << gap << " m away";
    w.Seconds(2);  // and after easing
    EXPECT_LT(w.camera->transform().position().x, gap) << "eased into the wall, " << gap << " m";
  }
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
