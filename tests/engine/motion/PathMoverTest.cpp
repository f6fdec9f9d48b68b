/*
 * Drives a PathMover along a square of waypoints and checks its speed, facing, callbacks, pauses
 * and stop. The car is made by the scene's builder and looked up by name afterwards, and time
 * passes only through the world's Seconds calls. Expected places follow from 2 m/s and sides of 10
 * m.
 */
#include "engine/motion/PathMover.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using testing_support::TestWorld;

// A car at the origin on a 10 m square at 2 m/s.
PathMover* MakeCar(bool loop) {
  GameObject* car = GameObject::Create("Car");
  auto* mover = car->AddComponent<PathMover>();
  mover->speed = 2;
  mover->loop = loop;
  // The start is not in the list: waypoint 0 is the first corner and waypoint 3 is back at the
  // origin. The round is 40 m, or 20 s.
  mover->SetWaypoints({{10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}});
  return mover;
}

PathMover* Car() {
  return GameObject::Find("Car")->GetComponent<PathMover>();
}

TEST(PathMover, MovesAtItsSpeedRoundCornersFacingItsWay) {
  TestWorld world([](Scene&) { MakeCar(false); });
  PathMover* car = Car();
  int ends = 0;
  std::vector<int> reached;
  car->onWaypointReached = [&](int i) { reached.push_back(i); };
  car->onPathEnd = [&] { ++ends; };
  car->StartMoving();
  world.Seconds(6);  // 12 m: round the first corner
  Vector3 p = car->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-3f);
  // Ten of the 12 m are used up along x, which leaves 2 along z. The tolerance is a little more
  // than the 0.033 m covered in one frame.
  EXPECT_NEAR(p.z, 2, 0.05f);
  EXPECT_GT(Vec3::Dot(car->transform().forward(), Vec3::forward), 0.99f);
  // Makes 26 s in all, well past the 20 s of the round, so a second end callback would have had
  // time to show.
  world.Seconds(20);
  EXPECT_FALSE(car->isMoving());
  EXPECT_EQ(car->transform().position(), Vector3(0, 0, 0));
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ends, 1);
}

TEST(PathMover, PauseZeroHoldsUntilResumedAndPauseNGoesOnByItself) {
  TestWorld world([](Scene&) { MakeCar(true)->moveOnStart = true; });
  PathMover* car = Car();
  world.Seconds(1);
  ASSERT_TRUE(car->isMoving());

  car->Pause(0);
  Vector3 held = car->transform().position();
  world.Seconds(5);
  EXPECT_EQ(car->transform().position(), held);
  EXPECT_TRUE(car->isPaused());
  car->Resume();
  world.Seconds(0.5);
  // Half a second at 2 m/s is 1 m, less a margin for frames.
  EXPECT_GT(Vec3::Distance(car->transform().position(), held), 0.9f);

  car->Pause(2);
  held = car->transform().position();
  // The two waits of 1.9 s and 0.2 s lie on either side of the 2 s pause: still held after the
  // first, moving again after the second.
  world.Seconds(1.9);
  EXPECT_EQ(car->transform().position(), held);
  world.Seconds(0.2);
  EXPECT_TRUE(car->isMoving());
  EXPECT_GT(Vec3::Distance(car->transform().position(), held), 0.05f);
}

TEST(PathMover, StopEndsTheTripAndResumeDoesNotRestartIt) {
  TestWorld world([](Scene&) { MakeCar(true)->moveOnStart = true; });
  PathMover* car = Car();
  world.Seconds(1);
  car->Stop();
  Vector3 held = car->transform().position();
  car->Resume();
  // A timed pause ends by itself, so it could set a stopped car going again; the 2 s wait outlasts
  // it.
  car->Pause(1);
  world.Seconds(2);
  EXPECT_EQ(car->transform().position(), held);
  EXPECT_FALSE(car->isMoving());
  car->StartMoving();
  world.Seconds(0.5);
  EXPECT_TRUE(car->isMoving());
  // About 3 m out along the first side, the car is still on its way to waypoint 0.
  EXPECT_EQ(car->nextWaypoint(), 0);
}

}  // namespace
