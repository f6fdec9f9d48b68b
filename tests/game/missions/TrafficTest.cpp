/*
 * Drives the city's traffic and pedestrians through a simulated world. One group of tests puts an
 * obstacle in a car's lane and checks whether its path mover and wheel animation halt and resume.
 * Another builds the whole city at a chosen level and checks which cars and walkers are left after
 * the trimming, and that the shipped level table agrees with the default rules. The fixtures
 * register systems or set the static current level before the world is built and undo it
 * afterwards, so that order has to be kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/city/CityLife.h"
#include "content/city/LevelTable.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/motion/PathMover.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/TrafficHandler.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::GameConstants;
using testing_support::TestWorld;

// Frame length in seconds for the driving and walking tests: 50 frames make one second.
constexpr double kStep = 0.02;

// A car driving north along x = 2.5 from z = 0, on a long loop.
content::TrafficLoop StraightLoop(int car, float x = 2.5f) {
  // The first leg is 300 m long and the car does 10 m/s, so it stays on the straight for 30 s, far
  // longer than a test runs.
  return {car, {{x, 0, 0}, {x, 0, 300}, {x + 5, 0, 300}, {x + 5, 0, 0}}, 10};
}

// A kinematic box standing at `at`, as the robot or a soldier does.
GameObject* Stander(const std::string& tag, Vector3 at) {
  GameObject* o = GameObject::Create("Stander");
  o->SetTag(tag);
  o->transform().SetPosition(at);
  o->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
  o->AddComponent<Rigidbody>()->SetIsKinematic(true);
  return o;
}

// Holds one world with a car and an obstacle. The world is kept behind a pointer because it can be
// built only after the animation system is registered, and must be gone before that system is
// taken out again.
struct CarInWorld {
  AnimationSystem animation;
  ScopedPhysics physics;
  GameObject* car = nullptr;
  GameObject* other = nullptr;  // whatever stands in the car's way
  PathMover* mover = nullptr;
  Animation* wheels = nullptr;
  std::unique_ptr<TestWorld> world;

  explicit CarInWorld(const std::function<GameObject*()>& obstacle) {
    Runtime::Instance().AddSystem(&animation);
    world = std::make_unique<TestWorld>([&](Scene&) {
      car = content::BuildTrafficCar(StraightLoop(0), nullptr);
      other = obstacle();
    });
    mover = car->GetComponent<PathMover>();
    wheels = car->GetComponent<Animation>();
  }
  ~CarInWorld() {
    // The world goes first, while the animation system its objects use is still registered. The
    // system is then unregistered before the member itself is destroyed, so the runtime keeps no
    // dangling pointer.
    world.reset();
    Runtime::Instance().RemoveSystem(&animation);
  }
  float z() const { return car->transform().position().z; }
};

// Something 12 m ahead of the car's start: reached about a second after it sets off.
constexpr Vector3 kAhead{2.5f, 1, 12};

// The obstacle is a function, not an object, since it has to be created inside the setup of the
// world that its case builds.
struct HaltCase {
  const char* what;
  std::function<GameObject*()> obstacle;
  bool halts;
};

TEST(TrafficCar, HaltsForTheRobotAndEnemiesButNotForOtherCarsOrProps) {
  const HaltCase cases[] = {
      {"Player", [] { return Stander("Player", kAhead); }, true},
      {"Enemy", [] { return Stander("Enemy", kAhead); }, true},
      {"untagged body", [] { return Stander("Untagged", kAhead); }, false},
      {"another car",
       [] {
         GameObject* c = content::BuildTrafficCar(StraightLoop(1), nullptr);
         // kAhead lies 1 m up, the middle of a 2 m high Stander. The car is placed from the
         // ground, so that metre comes off.
         c->transform().SetPosition(kAhead - Vector3{0, 1, 0});
         c->GetComponent<PathMover>()->moveOnStart = false;  // parked in the lane
         return c;
       },
       false},
  };
  for (const HaltCase& c : cases) {
    SCOPED_TRACE(c.what);
    CarInWorld w(c.obstacle);
    w.world->Frames(150, kStep);  // 3 s: 30 m of free road
    if (c.halts) {
      EXPECT_TRUE(w.mover->isPaused());
      EXPECT_FALSE(w.wheels->isPlaying());
      // Halted with the obstacle inside its sensor, short of it.
      EXPECT_GT(w.z(), kAhead.z - content::kCarLength / 2 - content::kSensorReach - 1);
      // The position is the car's middle, so half its length is taken off to compare its front
      // with the obstacle. The lower bound also subtracts the sensor's reach and allows 1 m of
      // slack.
      EXPECT_LT(w.z(), kAhead.z - content::kCarLength / 2);
    } else {
      EXPECT_TRUE(w.mover->isMoving());
      EXPECT_TRUE(w.wheels->isPlaying());
      // Free road gives about 30 m in 3 s. Being past 25 m means the car went through the
      // obstacle's place at 12 m without stopping there.
      EXPECT_GT(w.z(), 25);
    }
  }
}

TEST(TrafficCar, DrivesOnWithItsWheelsTurningOnceTheRobotLeaves) {
  CarInWorld w([] { return Stander("Player", kAhead); });
  w.world->Frames(100, kStep);
  ASSERT_TRUE(w.mover->isPaused());
  const float halted = w.z();
  w.world->Frames(50, kStep);
  // A second of standing still shows that the halt lasts as long as the obstacle stays, and is no
  // brief stop.
  EXPECT_FLOAT_EQ(w.z(), halted) << "the hovering robot keeps it halted";
  w.other->transform().SetPosition({30, 20, 12});  // flies away
  w.world->Frames(50, kStep);
  EXPECT_TRUE(w.mover->isMoving());
  EXPECT_TRUE(w.wheels->isPlaying());
  // One second at 10 m/s would give 10 m; asking for 5 leaves time to notice that the way is free.
  EXPECT_GT(w.z(), halted + 5);
}

// The city's traffic and pedestrians with the shipped level table, at `level`.
struct CityLifeAtLevel {
  ScopedPhysics physics;
  content::CityLife life;
  std::unique_ptr<TestWorld> world;
  explicit CityLifeAtLevel(int level) {
    // The level is static state and has to be set before the world starts the traffic handler,
    // which trims by it. The destructor resets it so that the next test doesn't inherit it.
    GameConstants::currentLevel = level;
    world = std::make_unique<TestWorld>([this](Scene&) {
      life =
          content::BuildCityLife(*GameObject::Create("Environment"), content::CityPlan::Default());
    });
  }
  ~CityLifeAtLevel() { GameConstants::ResetToInitial(); }
  // Returns the indices of the active cars in rising order, ready to compare with a case's
  // carsLeft.
  std::vector<int> CarsOn() const {
    std::vector<int> on;
    for (size_t i = 0; i < life.cars.size(); ++i)
      if (life.cars[i]->activeSelf()) on.push_back(static_cast<int>(i));
    return on;
  }
  int PedestriansOn() const {
    int n = 0;
    for (GameObject* p : life.pedestrians) n += p->activeSelf() ? 1 : 0;
    return n;
  }
};

// The leg's swing, degrees forward (+) or back (-) about its hip.
float Swing(GameObject& walker, const char* leg) {
  const float x = Quat::EulerAngles(walker.transform().Find(leg)->localRotation()).x;
  // Euler angles may come back as 0 to 360, so a leg 10 degrees back reads 350 and becomes -10.
  return x > 180 ? x - 360 : x;
}

TEST(Pedestrians, StrideWithTheirLegsSwingingOppositeEachOtherAsTheyWalk) {
  AnimationSystem animation;
  Runtime::Instance().AddSystem(&animation);
  {
    // The inner block ends the city's life before the animation system is removed below.
    CityLifeAtLevel city(1);
    ASSERT_FALSE(city.life.pedestrians.empty());
    GameObject& walker = *city.life.pedestrians[0];
    const Vector3 start = walker.transform().position();
    city.world->Frames(7, kStep);
    const float left = Swing(walker, "LegL");
    // Without a clear swing the next check would mean nothing: two legs hanging at 0 are also each
    // other's opposite.
    EXPECT_GT(std::fabs(left), 3.0f);
    EXPECT_NEAR(left, -Swing(walker, "LegR"), 0.5f);
    city.world->Frames(13, kStep);
    EXPECT_GT(std::fabs(Swing(walker, "LegL") - left), 3.0f) << "the legs keep moving";
    EXPECT_GT(Vec3::Distance(walker.transform().position(), start), 0.3f);
  }
  Runtime::Instance().RemoveSystem(&animation);
}

TEST(TrafficHandler, TrimsCarsFiveSecondsIntoTheLevelAndPedestriansAtOnce) {
  // carsLeft lists the cars still active after the trim, not those removed: level 2 keeps 0, 1, 5,
  // 6 and 7, so 2, 3 and 4 go. Level 12 removes the pedestrians and no car, levels 1 and 20 remove
  // nothing.
  struct Case {
    int level;
    std::vector<int> carsLeft;
    bool pedestrians;
  } cases[] = {
      {9, {0, 1}, true},
      {0, {0, 1}, true},
      {2, {0, 1, 5, 6, 7}, true},
      {4, {0, 1, 2, 4, 5, 6, 7}, true},
      {7, {2, 3, 4, 5, 6, 7}, true},
      {16, {0, 1, 3, 4, 5, 6, 7}, true},
      {12, {0, 1, 2, 3, 4, 5, 6, 7}, false},
      {1, {0, 1, 2, 3, 4, 5, 6, 7}, true},
      {20, {0, 1, 2, 3, 4, 5, 6, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    CityLifeAtLevel city(c.level);
    ASSERT_EQ(city.life.cars.size(), 8u);
    ASSERT_GT(city.life.pedestrians.size(), 10u);
    city.world->Frames(2);
    const int walkers = static_cast<int>(city.life.pedestrians.size());
    EXPECT_EQ(city.PedestriansOn(), c.pedestrians ? walkers : 0) << "as soon as it starts";
    // With the two frames above this makes about 4.83 s, just short of the trim; the next 0.4 s
    // lead to about 5.23 s, just past it.
    city.world->Seconds(4.8);
    EXPECT_EQ(city.CarsOn().size(), 8u) << "nothing removed before 5 s";
    city.world->Seconds(0.4);
    EXPECT_EQ(city.CarsOn(), c.carsLeft);
    EXPECT_EQ(city.PedestriansOn(), c.pedestrians ? walkers : 0);
  }
}

TEST(TrafficHandler, TheShippedLevelTableTrimsAsTheGameDefines) {
  const content::LevelTable& table = content::LevelTable::Shipped();
  // The default rule depends on the number of cars, so it is given the count of the same plan that
  // the city is built from.
  const int cars = static_cast<int>(content::CityPlan::Default().trafficLoops.size());
  for (const content::LevelRecord& r : table.levels) {
    EXPECT_EQ(r.carsRemoved, game::TrafficHandler::DefaultCarsRemoved(r.level, cars))
        << "level " << r.level;
    EXPECT_EQ(r.pedestriansRemoved, game::TrafficHandler::DefaultCiviliansRemoved(r.level))
        << "level " << r.level;
  }
}

TEST(TrafficHandler, ACarNumberTheCityLacksIsSkippedWithAWarning) {
  GameConstants::ResetToInitial();
  LogCapture log;
  TestWorld w([](Scene&) {
    auto* h = GameObject::Create("TrafficHandler")->AddComponent<game::TrafficHandler>();
    h->trafficCars = {GameObject::Create("Car0")};
    // The one list applies to the level that the reset selects. It names car 0, which exists and
    // must go, and car 3, which is beyond the single entry in trafficCars and must lead to the
    // warning only.
    h->carsRemovedByLevel = {{0, 3}};
  });
  w.Seconds(5.1);
  EXPECT_FALSE(GameObject::Find("Car0"));
  EXPECT_TRUE(log.Contains("removes car 3"));
}

}  // namespace
