/*
 * Runs the opening in which a pedestrian is hit by a car, from the first step to the reveal of the
 * rescue. HitStage builds the cast with two adjustable delays, and the tests then advance the game
 * clock to just before or after each due moment and look at movers, animations, sounds and active
 * flags. The walking delay, the hit delay and a fixed stumble of six seconds follow one another,
 * so each due time is the sum of those before it.
 */
#include "game/missions/PersonHitHandler.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/motion/PathMover.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using game::PersonHitHandler;
using game::SoundManager;
using testing_support::TestWorld;

// Keeps pointers to the mover and the wheel besides the handler, so a test can see what the
// handler does to them.
struct HitStage {
  PersonHitHandler* handler = nullptr;
  PathMover* mover = nullptr;
  Animation* wheel = nullptr;
  void Build(float walkingDelay, float hitDelay) {
    Sounds();
    GameObject* person = Obj("Pedestrian");
    mover = person->AddComponent<PathMover>();
    mover->SetWaypoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 100}});
    mover->speed = 1;
    // Build never assigns the handler's `walk`, yet the test reads "Stumble" through it: the
    // handler has to pick up this Animator from the walking person by itself.
    person->AddComponent<Animator>();
    GameObject* car = Obj("HittingCar");
    wheel = Obj("Wheel", true, &car->transform())->AddComponent<Animation>();
    wheel->AddClip(std::make_shared<AnimationClip>("spin", 1.f, true));
    // Set turning here, so that the check after the hit sees it stopped.
    wheel->Play("spin");
    handler = Obj("PersonHitHandler")->AddComponent<PersonHitHandler>();
    handler->walkingPerson = person;
    handler->pickingSpot = Obj("PickingSpot", false);
    handler->cutSceneCam = Obj("CutSceneCam");
    handler->realInjuredPerson = Obj("InjuredPerson", false);
    handler->trafficCar = Obj("TrafficCar");
    handler->wheelAnims = {wheel};
    handler->walkingDelay = walkingDelay;
    handler->hitDelay = hitDelay;
  }
};

// With delays of 1 and 2 s the pedestrian sets off at 1 s, is hit at 1 + 2 = 3 s and the rescue is
// revealed at 3 + 6 = 9 s.
TEST(PersonHitHandler, PedestrianWalksIsHitStumblesForSixSecondsThenTheRescueIsRevealed) {
  HitStage s;
  TestWorld w([&](Scene&) { s.Build(1.0f, 2.0f); });
  Listener<> objective(PersonHitHandler::ShowLevelObjective);
  EXPECT_FALSE(s.handler->trafficCar->activeSelf());  // hidden from the scene's creation
  w.Frames(1);
  EXPECT_TRUE(Playing(&SoundManager::cutScene4));
  w.Seconds(0.9);
  EXPECT_FALSE(s.mover->isMoving());
  w.Seconds(0.2);
  EXPECT_TRUE(s.mover->isMoving());
  w.Seconds(2.0);  // 3.1 s: hit at 3.0 s
  EXPECT_FALSE(s.mover->isMoving());
  EXPECT_TRUE(s.handler->walk->GetBool("Stumble"));
  EXPECT_FALSE(s.wheel->isPlaying());
  // The hit does not end the cut scene: its camera stays on until the reveal.
  EXPECT_TRUE(s.handler->cutSceneCam->activeSelf());
  w.Seconds(5.8);  // 8.9 s
  EXPECT_EQ(objective.count, 0);
  EXPECT_FALSE(s.handler->pickingSpot->activeSelf());
  w.Seconds(0.2);  // reveal at 9.0 s
  ASSERT_EQ(objective.count, 1);
  EXPECT_NEAR(objective.times[0], 9.0f, 2.0f / 60);
  EXPECT_FALSE(s.handler->cutSceneCam->activeSelf());
  EXPECT_TRUE(s.handler->pickingSpot->activeSelf());
  EXPECT_TRUE(s.handler->realInjuredPerson->activeSelf());
  EXPECT_FALSE(s.handler->walkingPerson->activeSelf());
  EXPECT_TRUE(s.handler->trafficCar->activeSelf());
  EXPECT_FALSE(Playing(&SoundManager::cutScene4));
}

// A zero delay must not hold the walk back beyond the first frame. The rest of the sum still
// applies: 0 + 1 + 6 = 7 s, bracketed by looks just before and just after it.
TEST(PersonHitHandler, WithNoWalkingDelayThePedestrianSetsOffInTheFirstFrame) {
  HitStage s;
  TestWorld w([&](Scene&) { s.Build(0.0f, 1.0f); });
  Listener<> objective(PersonHitHandler::ShowLevelObjective);
  w.Frames(1);
  EXPECT_TRUE(s.mover->isMoving());
  w.Seconds(6.95);
  EXPECT_EQ(objective.count, 0);
  w.Seconds(0.1);
  EXPECT_EQ(objective.count, 1);
}

}  // namespace
}  // namespace missions_test
