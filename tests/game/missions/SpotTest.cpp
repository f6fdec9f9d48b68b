/*
 * Checks how three mission spots react when a collider enters their trigger: a pick-up, a drop-off
 * and a final spot. The stage structs hold plain pointers that their Build fills in while
 * TestWorld sets up its scene. A Listener is then attached to the spot's static event and counts
 * how often it fires. Most tests call OnTriggerEnter by hand with differently tagged visitors; one
 * moves a kinematic body through the trigger so that the physics makes the calls. The final spot's
 * tests also run the clock, because its event comes after a wait.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/robot/HeroCtrl.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::DropPerson;
using game::FinalSpotHandler;
using game::HeroCtrl;
using game::PickUpHandler;
using testing_support::TestWorld;

// A spot as the scenes build it: a 4 m trigger at the origin, a marker child first and the
// look (a mesh) second.
template <typename Spot>
Spot* MakeSpot(const std::string& name, Component** look) {
  GameObject* o = Obj(name);
  o->AddComponent<BoxCollider>()->SetSize({4, 4, 4});
  o->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Obj("Marker", true, &o->transform());
  *look = AddMesh(*Obj("Look", true, &o->transform()));
  // The spot goes on last, when the collider and both children are already in place. The order of
  // the children matters too: the look has to be the second one, as in the scenes.
  return o->AddComponent<Spot>();
}

// The final spot starts inactive and the map point active, the reverse of what the arrival must
// leave, so both changes show.
struct PickUpStage {
  PickUpHandler* spot = nullptr;
  Component* look = nullptr;
  GameObject* finalSpot = nullptr;
  GameObject* mapPoint = nullptr;
  void Build() {
    finalSpot = Obj("FinalSpot", false);
    mapPoint = Obj("MapPoint");
    spot = MakeSpot<PickUpHandler>("PickUpSpot", &look);
    spot->finalSpot = finalSpot;
    spot->mapPoint = mapPoint;
  }
};

TEST(PickUpHandler, FirstRobotArrivalOpensTheFinalSpotHidesMarkerAndLookAndAnnouncesOnce) {
  PickUpStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  Listener<> picked(PickUpHandler::OnPickingPosition);
  SphereCollider* enemy = Visitor("Soldier", "Enemy");
  SphereCollider* car = Visitor("TrafficCar", "Untagged");
  SphereCollider* robot = Visitor("RobotHero", "Player");

  s.spot->OnTriggerEnter(*enemy);
  s.spot->OnTriggerEnter(*car);
  EXPECT_EQ(picked.count, 0);
  EXPECT_FALSE(s.finalSpot->activeSelf());
  EXPECT_TRUE(s.mapPoint->activeSelf());
  EXPECT_TRUE(s.look->enabled());

  s.spot->OnTriggerEnter(*robot);
  s.spot->OnTriggerEnter(*robot);  // left and came back
  EXPECT_EQ(picked.count, 1);
  EXPECT_TRUE(s.finalSpot->activeSelf());
  EXPECT_FALSE(s.mapPoint->activeSelf());
  EXPECT_FALSE(s.look->enabled());
}

// The trigger spans x from -2 to 2 and the robot's sphere has a radius of 0.5, so they touch only
// while the robot is within 2.5 m of the origin. Both -6 and 6 are well clear of it.
TEST(PickUpHandler, ARobotFlyingThroughTwiceRaisesOnePickUpThroughThePhysicsTriggers) {
  ScopedPhysics physics;
  PickUpStage s;
  GameObject* robot = nullptr;
  TestWorld w([&](Scene&) {
    s.Build();
    robot = Obj("RobotHero");
    robot->SetTag("Player");
    robot->transform().SetPosition({-6, 0, 0});
    robot->AddComponent<SphereCollider>()->SetRadius(0.5f);
    robot->AddComponent<Rigidbody>()->SetIsKinematic(true);
  });
  Listener<> picked(PickUpHandler::OnPickingPosition);
  for (float x : {0.f, -6.f, 0.f, 6.f}) {  // in, out, in again, out the other side
    robot->transform().SetPosition({x, 0, 0});
    // Three frames, 0.05 s, at each stop let the physics notice the overlap or its end before the
    // next jump.
    w.Frames(3);
  }
  EXPECT_EQ(picked.count, 1);
  EXPECT_TRUE(s.finalSpot->activeSelf());
}

TEST(DropPerson, FirstRobotArrivalHidesMarkerAndLookAndAsksForTheHandOverOnce) {
  DropPerson* spot = nullptr;
  Component* look = nullptr;
  GameObject* mapPoint = nullptr;
  TestWorld w([&](Scene&) {
    mapPoint = Obj("MapPoint");
    spot = MakeSpot<DropPerson>("DropSpot", &look);
    spot->mapPoint = mapPoint;
  });
  Listener<> dropped(DropPerson::OnDropingPosition);
  spot->OnTriggerEnter(*Visitor("Soldier", "Enemy"));
  EXPECT_EQ(dropped.count, 0);
  EXPECT_TRUE(look->enabled());
  SphereCollider* robot = Visitor("RobotHero", "Player");
  spot->OnTriggerEnter(*robot);
  spot->OnTriggerEnter(*robot);
  EXPECT_EQ(dropped.count, 1);
  EXPECT_FALSE(mapPoint->activeSelf());
  EXPECT_FALSE(look->enabled());
}

// The controller sits on the same object as the robot's collider, and Build gives the spot no
// pointer to it.
struct FinalStage {
  FinalSpotHandler* spot = nullptr;
  Component* look = nullptr;
  HeroCtrl* controller = nullptr;
  SphereCollider* robot = nullptr;
  GameObject* mapPoint = nullptr;
  void Build() {
    mapPoint = Obj("MapPoint");
    spot = MakeSpot<FinalSpotHandler>("FinalSpot", &look);
    spot->mapPoint = mapPoint;
    robot = Visitor("RobotHero", "Player");
    controller = robot->gameObject().AddComponent<HeroCtrl>();
  }
};

TEST(FinalSpotHandler, FreezesTheRobotAndLeavesTheMapAtOnceAndCompletesTheLevelTwoSecondsLater) {
  FinalStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  Listener<> complete(FinalSpotHandler::LevelCompleteHandler);
  s.spot->OnTriggerEnter(*Visitor("Soldier", "Enemy"));
  EXPECT_TRUE(s.controller->enabled());
  EXPECT_TRUE(s.mapPoint->activeSelf());

  w.Frames(6);  // 0.1 s in
  const float arrival = Time::time();
  s.spot->OnTriggerEnter(*s.robot);
  s.spot->OnTriggerEnter(*s.robot);
  EXPECT_FALSE(s.controller->enabled());
  EXPECT_FALSE(s.mapPoint->activeSelf());
  // The two waits bracket the deadline: 1.95 s after the arrival nothing has fired, 2.05 s after
  // it the event has.
  w.Seconds(1.95);
  EXPECT_EQ(complete.count, 0);
  EXPECT_TRUE(s.look->enabled());
  w.Seconds(0.1);
  ASSERT_EQ(complete.count, 1);
  // The event can only land on a frame, so the tolerance is one and a half frames, 0.025 s.
  EXPECT_NEAR(complete.times[0] - arrival, 2.0f, 1.5f / 60);
  EXPECT_FALSE(s.look->enabled());
  w.Seconds(3);
  EXPECT_EQ(complete.count, 1);
}

TEST(FinalSpotHandler, TheTwoSecondWaitIsHeldByThePauseAndCancelledWhenTheSpotGoesAway) {
  FinalStage s;
  TestWorld w([&](Scene&) { s.Build(); });
  Listener<> complete(FinalSpotHandler::LevelCompleteHandler);
  s.spot->OnTriggerEnter(*s.robot);
  // At this scale the 10 s below add just 0.0001 s of game time to the wait.
  Time::SetTimeScale(0.00001f);
  w.Seconds(10);
  EXPECT_EQ(complete.count, 0);
  Time::SetTimeScale(1);
  w.Seconds(1);
  // The wait is about half done here. The 3 s that follow would carry it well past 2 s if it were
  // still running.
  s.spot->gameObject().SetActive(false);
  w.Seconds(3);
  EXPECT_EQ(complete.count, 0);
}

}  // namespace
}  // namespace missions_test
