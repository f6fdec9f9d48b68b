// The opening scenes of the incident levels: their timelines and what each reveals.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/motion/PathMover.h"
#include "game/missions/AccidentHandler.h"
#include "game/missions/AmbulanceHandler.h"
#include "game/missions/CarBlastHandler.h"
#include "game/missions/HeistSound.h"
#include "game/missions/HiestHandler.h"
#include "game/missions/RoofTopFireHandler.h"
#include "game/missions/petrolPumpBlastHandler.h"
#include "tests/game/missions/MissionTestKit.h"
#include "tests/support/TestWorld.h"

namespace missions_test {
namespace {
using namespace game;
using testing_support::TestWorld;

// The length of a frame at 60 per second. Timed events are raised on a frame, so the tolerances
// below are given as a frame or two of lateness.
constexpr float kFrame = 1.0f / 60;

// Puts a PathMover with a long straight path on `o`. With `moving` false it waits, so a later
// isMoving() has to come from the handler under test; with true it is already under way and the
// handler has to stop it.
PathMover* Driving(GameObject* o, bool moving) {
  auto* m = o->AddComponent<PathMover>();
  m->SetWaypoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 500}});
  m->moveOnStart = moving;
  return m;
}

// With timeDelay 1 and timeOfHit 2 the slow car is moving by 1.05 s, the crash is heard by 2.55 s,
// the hit particle shows by 3.05 s and the objective comes at 4.0 s. Each stage is looked at
// shortly after it is due.
TEST(AccidentHandler, SlowCarSetsOffCrashesAndTheWreckAndDyingPersonAreRevealed) {
  AccidentHandler* h = nullptr;
  PathMover* slow = nullptr;
  TestWorld w([&](Scene&) {
    Sounds();
    h = Obj("AccidentHandler")->AddComponent<AccidentHandler>();
    h->fastCar = Obj("FastCar");
    h->slowCar = Obj("SlowCar");
    slow = Driving(h->slowCar, false);
    // Objects the handler has to reveal are created inactive and those it has to hide are created
    // active, so the final checks cannot pass on the starting state alone.
    h->hitParticle = Obj("Hit", false);
    h->dyingPerson = Obj("DyingPerson", false);
    h->damagedCar = Obj("DamagedCar", false);
    h->cutSceneCam = Obj("CutSceneCam");
    h->dummySpot = Obj("PickUpSpot", false);
    h->timeDelay = 1;
    h->timeOfHit = 2;
  });
  // Declared after the world, so it leaves the static event before the world is torn down. The
  // event outlives the test, and a listener left on it would be called after its death.
  Listener<> objective(AccidentHandler::ShowLevelObjective);
  w.Frames(1);
  EXPECT_TRUE(Playing(&SoundManager::cutScene1) && Playing(&SoundManager::carEngine));
  w.Seconds(1.05);
  EXPECT_TRUE(slow->isMoving());
  w.Seconds(1.5);  // 2.55 s: the crash at 2.5 s
  EXPECT_FALSE(Playing(&SoundManager::carEngine));
  EXPECT_TRUE(Playing(&SoundManager::carCrash));
  // The crash sound comes ahead of the particle: at 2.55 s the one is playing and the other still
  // hidden, and half a second later the particle is up.
  EXPECT_FALSE(h->hitParticle->activeSelf());
  w.Seconds(0.5);
  EXPECT_TRUE(h->hitParticle->activeSelf());
  EXPECT_EQ(objective.count, 0);
  w.Seconds(1.0);
  ASSERT_EQ(objective.count, 1);
  EXPECT_NEAR(objective.times[0], 4.0f, 2 * kFrame);
  EXPECT_FALSE(h->cutSceneCam->activeSelf() || h->fastCar->activeSelf() ||
               h->slowCar->activeSelf() || h->hitParticle->activeSelf());
  EXPECT_TRUE(h->damagedCar->activeSelf() && h->dyingPerson->activeSelf() &&
              h->dummySpot->activeSelf());
  EXPECT_FALSE(Playing(&SoundManager::cutScene1));
}

TEST(AmbulanceHandler, StuttersTwiceThenStallsAndAsksAfterFivePlusPointFourTwicePlusThree) {
  AmbulanceHandler* h = nullptr;
  TestWorld w([&](Scene&) {
    Sounds();
    h = Obj("AmbulanceHandler")->AddComponent<AmbulanceHandler>();
    // Already driving when the scene starts; the first 'M' in the sampled string relies on it.
    h->ambulance = Driving(Obj("Ambulance"), true);
    h->patient = Obj("Patient", false);
    h->ambulanceDriver = Obj("Driver", false);
    h->pickingSpot = Obj("PickUpSpot", false);
    h->dummyAmbulance = Obj("ParkedAmbulance", false);
    h->cutSceneCam = Obj("CutSceneCam");
  });
  Listener<> objective(AmbulanceHandler::ShowLevelObjective);
  PathMover* a = h->ambulance;
  w.Frames(1);
  // Times are measured from the end of the first frame rather than from zero, so that the frame
  // spent starting the handler does not count against the tolerance.
  const float start = Time::time();
  EXPECT_TRUE(Playing(&SoundManager::cutScene3));
  // The state of the ambulance every 0.1 s from 4.95 s: two 0.2 s stops 0.4 s apart, then still.
  std::string seen;
  w.Seconds(4.95);
  for (int i = 0; i < 10; ++i) {
    // 'M' is moving, 'p' paused, '-' neither. The samples fall at 4.95, 5.05, 5.15 s and so on,
    // halfway between possible changes, so a frame of lateness does not alter a letter. Pauses at
    // 5.0 to 5.2 s and 5.4 to 5.6 s give "MppMMppMM", and the stop at 5.8 s gives '-' at 5.85 s.
    seen += a->isMoving() ? 'M' : (a->isPaused() ? 'p' : '-');
    w.Seconds(0.1);
  }
  EXPECT_EQ(seen, "MppMMppMM-");
  EXPECT_FALSE(Playing(&SoundManager::ignitionFailure));
  // Waits for whatever remains until 8.75 s, so rounding in the sampling steps does not add up.
  // That is 0.05 s before the objective is due, and the 0.1 s step that follows carries the clock
  // past it.
  w.Seconds(8.75 - (Time::time() - start));
  EXPECT_EQ(objective.count, 0);
  w.Seconds(0.1);
  ASSERT_EQ(objective.count, 1);
  EXPECT_NEAR(objective.times[0] - start, 5.0f + 0.4f + 0.4f + 3.0f, 2 * kFrame);
  EXPECT_FALSE(a->gameObject().activeSelf() || h->cutSceneCam->activeSelf());
  EXPECT_TRUE(h->patient->activeSelf() && h->ambulanceDriver->activeSelf() &&
              h->pickingSpot->activeSelf() && h->dummyAmbulance->activeSelf());
  EXPECT_FALSE(Playing(&SoundManager::cutScene3));
}

// The delay is checked by bracketing: nothing has been raised at 2.95 s and exactly one raise has
// happened by 3.05 s, which pins the delay of 3 s without reading the recorded time. The dummies
// start active and their replacements inactive, so each has to be switched.
TEST(RoofTopFireHandler, AfterTheDelayTheRealRescuersAndThePickUpPointReplaceTheDummies) {
  RoofTopFireHandler* h = nullptr;
  TestWorld w([&](Scene&) {
    Sounds();
    h = Obj("RoofTopFireHandler")->AddComponent<RoofTopFireHandler>();
    h->pickingPoint = Obj("PickUpPoint", false);
    h->cutSceneCam = Obj("CutSceneCam");
    h->dummyAmbulance = Obj("DummyAmbulance");
    h->dummyFireCar = Obj("DummyFireCar");
    h->realAmbulance = Obj("Ambulance", false);
    h->realFireCar = Obj("FireCar", false);
    h->characters = Obj("Characters", false);
    h->delay = 3;
  });
  Listener<> objective(RoofTopFireHandler::ShowLevelObjective);
  w.Seconds(2.95);
  EXPECT_EQ(objective.count, 0);
  EXPECT_TRUE(Playing(&SoundManager::cutScene3));
  w.Seconds(0.1);
  ASSERT_EQ(objective.count, 1);
  EXPECT_FALSE(h->cutSceneCam->activeSelf() || h->dummyAmbulance->activeSelf() ||
               h->dummyFireCar->activeSelf());
  EXPECT_TRUE(h->characters->activeSelf() && h->realAmbulance->activeSelf() &&
              h->realFireCar->activeSelf() && h->pickingPoint->activeSelf());
  EXPECT_FALSE(Playing(&SoundManager::cutScene3));
}

// The explosion, the wreck and both sounds have to be there after a single frame, while the
// pick-up spot and the end of the cut scene wait for the objective.
TEST(petrolPumpBlastHandler, BlowsUpAtOnceAndShowsTheObjectiveExactlyFiveSecondsLater) {
  petrolPumpBlastHandler* h = nullptr;
  TestWorld w([&](Scene&) {
    Sounds();
    h = Obj("petrolPumpBlastHandler")->AddComponent<petrolPumpBlastHandler>();
    h->explosionParticles = Obj("Explosion", false);
    h->repairedCar = Obj("Car");
    h->damagedCar = Obj("Wreck", false);
    h->pickingSpot = Obj("PickUpSpot", false);
    h->cutSceneCam = Obj("CutSceneCam");
  });
  Listener<> objective(petrolPumpBlastHandler::ShowLevelObjective);
  w.Frames(1);
  const float start = Time::time();
  EXPECT_TRUE(h->explosionParticles->activeSelf() && h->damagedCar->activeSelf());
  EXPECT_FALSE(h->repairedCar->activeSelf());
  EXPECT_TRUE(Playing(&SoundManager::blastSound) && Playing(&SoundManager::cutScene2));
  // Runs a second past the expected 5 s, so the count of exactly one also shows that the objective
  // is not raised again straight afterwards.
  w.Seconds(6);
  ASSERT_EQ(objective.count, 1);
  EXPECT_NEAR(objective.times[0] - start, 5.0f, 1.5f * kFrame);
  EXPECT_TRUE(h->pickingSpot->activeSelf());
  EXPECT_FALSE(h->cutSceneCam->activeSelf() || Playing(&SoundManager::cutScene2));
}

// Builds the heist scene for one row of the case table. The starting states are the reverse of
// what the opening should show (cut-scene camera and dummy criminals hidden, real criminals
// visible), so the handler has to set them itself and then swap them back at the end.
struct HeistStage {
  HiestHandler* h = nullptr;
  Animation* officer = nullptr;
  void Build(bool dual, int sound) {
    Sounds();
    // Kept inactive while its fields are filled in, because the handler acts on activation: the
    // test finds the cut scene running before a frame has passed. SetActive(true) therefore has to
    // stay the last step of Build.
    GameObject* o = Obj("HiestHandler", false);
    h = o->AddComponent<HiestHandler>();
    h->heistSound = sound;
    h->cutSceneCam = Obj("CutSceneCam", false);
    h->dummyCriminals = Obj("DummyCriminals", false);
    h->realCriminals = Obj("Criminals");
    h->dummyOfficers = Obj("DummyOfficers");
    h->realOfficers = Obj("Officers", false);
    h->pickingPosition = Obj("PickUpSpot", false);
    // A child of the dummy officers, so hiding that group takes him along.
    officer = Obj("OfficerToDie", true, &h->dummyOfficers->transform())->AddComponent<Animation>();
    // Without this the clip could start by itself, and IsPlaying("GotShot") would say nothing
    // about whether the handler had him shot. The clip's 10 s keep it running well past the check
    // at 1.6 s.
    officer->playAutomatically = false;
    officer->AddClip(std::make_shared<AnimationClip>("GotShot", 10.f));
    h->OfficerToDie = officer;
    h->isDualLevel = dual;
    h->delayTime = 4;
    o->SetActive(true);
  }
};

// The real officers follow the dual flag, but the dummy officers and the shot depend on the level
// too: levels 7, 11 and 12 are all dual and have the officer shot, yet only 12 keeps its dummies.
// That is why the table lists each outcome instead of deriving it from the flag.
TEST(HiestHandler, OfficersByLevelAndTheObjectiveAtDelayTime) {
  struct Case {
    int level;
    bool dual;
    bool officerShot;
    bool dummyOfficersStay;
    int heistSound;  // the level record's
    AudioSource* SoundManager::*sound;
  } cases[] = {
      {3, false, false, true, 6, &SoundManager::cutScene6},
      {7, true, true, false, 7, &SoundManager::cutScene7},
      {10, true, false, false, 9, &SoundManager::cutScene9},
      {11, true, true, false, 6, &SoundManager::cutScene6},
      {12, true, true, true, 8, &SoundManager::cutScene8},
      {13, true, false, false, 1, &SoundManager::cutScene1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Set before the world is built, since the handler may already look at the level on
    // activation, and put back only after the world is gone.
    AtLevel at(c.level);
    HeistStage s;
    TestWorld w([&](Scene&) { s.Build(c.dual, c.heistSound); });
    Listener<> objective(HiestHandler::ShowLevelObjective);
    EXPECT_TRUE(s.h->cutSceneCam->activeSelf() && s.h->dummyCriminals->activeSelf());
    EXPECT_FALSE(s.h->realCriminals->activeSelf());
    EXPECT_TRUE(Playing(c.sound));
    w.Seconds(1.6);  // the shot comes at delayTime - 2.5 = 1.5 s
    EXPECT_EQ(s.officer->IsPlaying("GotShot"), c.officerShot);
    // Now at 3.95 s, just short of delayTime; the next step of 0.1 s crosses the 4 s mark.
    w.Seconds(2.35);
    EXPECT_EQ(objective.count, 0);
    w.Seconds(0.1);
    ASSERT_EQ(objective.count, 1);
    EXPECT_NEAR(objective.times[0], 4.0f, 1.5f * kFrame);
    EXPECT_FALSE(s.h->cutSceneCam->activeSelf() || s.h->dummyCriminals->activeSelf());
    EXPECT_TRUE(s.h->realCriminals->activeSelf());
    EXPECT_FALSE(Playing(c.sound));
    EXPECT_EQ(s.h->realOfficers->activeSelf(), c.dual);
    EXPECT_EQ(s.h->dummyOfficers->activeSelf(), c.dummyOfficersStay);
    // The timeline leaves the pick-up spot hidden even after the objective. It takes a separate
    // call to ShowPickingPosition to reveal it.
    EXPECT_FALSE(s.h->pickingPosition->activeSelf());
    s.h->ShowPickingPosition();
    EXPECT_TRUE(s.h->pickingPosition->activeSelf());
  }
}

// Each blast is checked in three looks: 0.05 s before it, 0.05 s after it, when the intact car is
// still there, and 0.55 s after it, when the burned one has taken its place.
TEST(CarBlastHandler, CarsBlowUpOneAfterAnotherAtTheirTimesAndTheExplosionsStay) {
  CarBlastHandler* h = nullptr;
  TestWorld w([&](Scene&) {
    Sounds();
    h = Obj("CarBlastHandler")->AddComponent<CarBlastHandler>();
    // The three lists run in parallel: index i is the same car intact, burned and exploding.
    for (int i = 0; i < 3; ++i) {
      h->cars.push_back(Obj("Car" + std::to_string(i)));
      h->burnedCars.push_back(Obj("Burned" + std::to_string(i), false));
      h->explosion.push_back(Obj("Explosion" + std::to_string(i), false));
    }
    h->explosion1Time = 1;
    h->explosion2Time = 2;
    h->explosion3Time = 0.5f;
  });
  w.Frames(1);
  const float start = Time::time();
  // Blasts at 1.0, 1.0 + 1.0 + 2.0 and 1.0 + 2.0 + 2.0 + 0.5 s; each car burns out 0.5 s later.
  const float blasts[3] = {1.0f, 4.0f, 5.5f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The wait is worked out from the clock, because the previous round has already used up part
    // of it. For the second car about 1.55 s have passed, so it waits 4.0 - 0.05 - 1.55 = 2.4 s.
    w.Seconds(blasts[i] - 0.05f - (Time::time() - start));
    EXPECT_FALSE(h->explosion[i]->activeSelf());
    w.Seconds(0.1);
    EXPECT_TRUE(h->explosion[i]->activeSelf());
    EXPECT_TRUE(h->cars[i]->activeSelf());
    w.Seconds(0.5);
    EXPECT_FALSE(h->cars[i]->activeSelf());
    EXPECT_TRUE(h->burnedCars[i]->activeSelf());
  }
  // Long after the last car has burned out, the explosions have to be active still; the handler is
  // not meant to clear them away.
  w.Seconds(5);
  for (GameObject* e : h->explosion) EXPECT_TRUE(e->activeSelf());
}

}  // namespace
}  // namespace missions_test
