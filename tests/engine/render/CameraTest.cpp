/*
 * Checks which camera Camera::Current() picks as cameras are switched on and off, and where a
 * camera puts world points on the screen. TestWorld's callback builds the cameras, and the tests
 * keep plain pointers to them that are used only while the world is in scope.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using render_test::MakeCamera;
using testing_support::TestWorld;

TEST(Camera, CutSceneCameraTakesOverWhileActiveAndTheFollowCameraReturns) {
  Camera *follow = nullptr, *cut = nullptr;
  TestWorld w([&](Scene&) {
    follow = MakeCamera("Follow", {0, 2, -5}, 0);
    cut = MakeCamera("CutScene", {10, 2, -5}, 1);
    cut->gameObject().SetActive(false);
  });
  w.Frame();
  EXPECT_EQ(Camera::Current(), follow);
  // The cut-scene camera was made with depth 1 against 0, so it wins as soon as it is active,
  // without another frame.
  cut->gameObject().SetActive(true);
  EXPECT_EQ(Camera::Current(), cut);
  cut->SetEnabled(false);
  EXPECT_EQ(Camera::Current(), follow) << "a disabled camera does not render";
  cut->SetEnabled(true);
  cut->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), follow);
  follow->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Current(), nullptr);
}

TEST(Camera, OfEqualDepthsTheOneEnabledLastRenders) {
  Camera *a = nullptr, *b = nullptr;
  TestWorld w([&](Scene&) {
    a = MakeCamera("A", {0, 0, 0});
    b = MakeCamera("B", {0, 0, 0});
  });
  EXPECT_EQ(Camera::Current(), b);
  // Going off and on again makes A the camera enabled last, so it overtakes B.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::Current(), a);
}

TEST(Camera, ProjectsRightOfTheViewToTheRightOfTheScreen) {
  Camera* cam = nullptr;
  TestWorld w([&](Scene&) { cam = MakeCamera("Cam", {0, 0, 0}); });
  const Vector2 viewport{1280, 720};
  struct Case {
    Vector3 world;
    bool right, above;
  } cases[] = {{{3, 1, 10}, true, true}, {{-3, -1, 10}, false, false}};
  // The screen centre is (640, 360): the point at (3, 1) must land right of and above it, its
  // mirror image left and below. The returned z is the distance along the view.
  for (const Case& c : cases) {
    Vector3 s = cam->WorldToScreenPoint(c.world, viewport);
    EXPECT_EQ(s.x > 640, c.right) << c.world.x;
    EXPECT_EQ(s.y < 360, c.above) << c.world.y;  // screen y grows downwards
    EXPECT_NEAR(s.z, 10, 1e-4);
  }
  // Turned 90 degrees about Y, the camera looks along +X.
  cam->transform().SetEulerAngles({0, 90, 0});
  // The point now lies straight ahead, so it lands on the centre column at depth 10.
  Vector3 s = cam->WorldToScreenPoint({10, 0, 0}, viewport);
  EXPECT_NEAR(s.x, 640, 0.5f);
  EXPECT_NEAR(s.z, 10, 1e-4);
}
