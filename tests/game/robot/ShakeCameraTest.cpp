/*
 * Steps a camera shake frame by frame until it ends by itself, and turns a turntable from a held
 * touch axis. Both components are created inside the scene build, which hands their pointers back
 * to the test.
 */
#include "game/robot/ShakeCamera.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/robot/screenRotation.h"
#include "tests/game/robot/RobotWorld.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::ShakeCamera;

TEST(ShakeCamera, AShakeRunsItsFramesAndARequestMeanwhileNeitherRestartsNorExtendsIt) {
  ShakeCamera* shake = nullptr;
  testing_support::TestWorld w([&shake](Scene&) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* lens = GameObject::Create("Lens", &rig->transform());
    lens->transform().SetLocalPosition({0, 0.5f, 0});
    shake = lens->AddComponent<ShakeCamera>();
  });
  const Vector3 rest = shake->transform().localPosition();
  shake->shakeIntensity = 0.2f;
  shake->DoShake();
  EXPECT_TRUE(shake->isShakeRunning);
  int frames = 0;
  bool moved = false;
  // The limit of 100 frames keeps a shake that never ends from hanging the test.
  while (shake->isShakeRunning && frames < 100) {
    if (frames == 3) {
      shake->shakeIntensity = 0.5f;
      shake->DoShake();  // ignored: the running one goes on
    }
    w.Frame();
    ++frames;
    moved = moved || Vec3::Distance(shake->transform().localPosition(), rest) > 1e-4f;
  }
  EXPECT_TRUE(moved);
  EXPECT_NEAR(frames, 10, 1);  // 0.2 at 0.02 a frame
  // Compared exactly: the lens must return to its own offset, not to zero or somewhere near it.
  EXPECT_EQ(shake->transform().localPosition(), rest);
  EXPECT_EQ(shake->transform().localRotation(), Quat::identity);

  shake->shakeIntensity = 0.03f;
  shake->DoShake();
  frames = 0;
  while (shake->isShakeRunning && frames < 100) {
    w.Frame();
    ++frames;
  }
  // 0.03 falls to 0.01 after one frame and is used up in the second.
  EXPECT_EQ(frames, 2);
}

TEST(ScreenRotation, TurnsItsObjectAgainstTheClampedHorizontalDrag) {
  game::screenRotation* spin = nullptr;
  robottest::SystemScope<InputSystem> input;
  testing_support::TestWorld w([&spin](Scene&) {
    spin = GameObject::Create("Turntable")->AddComponent<game::screenRotation>();
    spin->horizontalAimingSpeed = 30;
  });
  Input::SetAxis("Horizontal_Touch", 3);  // counts as 1
  w.Seconds(1, 0.02);
  EXPECT_NEAR(spin->angleH, 30, 0.01f);
  // The object turns against angleH, so 30 degrees becomes -30, which reads as 330.
  EXPECT_NEAR(spin->transform().eulerAngles().y, 330, 0.05f);
  Input::Reset();
}

}  // namespace
