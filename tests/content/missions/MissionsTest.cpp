/*
 * Builds the missions into a level handler's group and plays parts of them: handler wiring,
 * openings, tutorial, welcome car and ambulance rescue, then the opening cameras' view past the
 * city and the search for a clear one. Groups start inactive; a test switches one on and steps
 * time, and the mission answers through static events, the returned handlers and objects found by
 * path. The events and the current level outlive a world, so tests that add listeners remove them
 * again and MissionWorld resets the level.
 */
#include "content/missions/Missions.h"

#include <gtest/gtest.h>

#include "content/city/CityColliders.h"
#include "content/city/LevelTable.h"
#include "content/missions/ClearView.h"
#include "content/scenes/GamePlayScene.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/missions/AccidentHandler.h"
#include "game/missions/AmbulanceHandler.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/HiestHandler.h"
#include "game/missions/PersonHitHandler.h"
#include "game/missions/PersonSwitchingHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/missions/RoofTopFireHandler.h"
#include "game/missions/TriosLevelHandler.h"
#include "game/missions/petrolPumpBlastHandler.h"
#include "game/state/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using content::MissionHandlers;
using testing_support::TestWorld;

// Counts every mission's request for the objective dialog.
struct ObjectiveCount {
  // Shared by all the events below, so a count of 1 means one request in total, whichever mission
  // sent it.
  int count = 0;
  void On() { ++count; }
  template <typename E>
  void Each(E&& visit) {
    // The one list for both subscribing and unsubscribing. An event entered here is also released
    // in the destructor, so no static event keeps a pointer to a dead counter.
    visit(game::PersonHitHandler::ShowLevelObjective);
    visit(game::AccidentHandler::ShowLevelObjective);
    visit(game::AmbulanceHandler::ShowLevelObjective);
    visit(game::RoofTopFireHandler::ShowLevelObjective);
    visit(game::petrolPumpBlastHandler::ShowLevelObjective);
    visit(game::HiestHandler::ShowLevelObjective);
    visit(game::TriosLevelHandler::ShowLevelObjective);
    visit(game::RobotBattleHandler::ShowLevelObjective);
  }
  // The listener is registered with this object's address, so a counter must not be copied or
  // moved while it is subscribed.
  ObjectiveCount() {
    Each([this](auto& e) { e.Add({this, &ObjectiveCount::On}); });
  }
  ~ObjectiveCount() {
    Each([this](auto& e) { e.Remove({this, &ObjectiveCount::On}); });
  }
};

// The level handler's group with one inactive child per level, the missions built into it and
// a stand-in robot, as the gameplay scene holds them.
struct MissionWorld {
  // These three must stay above world: its constructor runs the set-up that fills them, and
  // members are initialised in the order of declaration. Placed after it, their own initialisers
  // would run later and wipe out what the set-up stored.
  GameObject* levels = nullptr;
  GameObject* robot = nullptr;
  MissionHandlers handlers;
  TestWorld world;
  explicit MissionWorld(int level)
      : world([this, level](Scene&) {
          game::GameConstants::currentLevel = level;
          Prefs::Open("");
          // Removes what an earlier test may have saved, so that each world starts from the same
          // preferences.
          Prefs::DeleteAll();
          content::BuildSoundManager();
          robot = GameObject::Create("RobotHero");
          robot->SetTag("Player");
          // Far below the ground, out of reach of the missions' triggers until a test moves the
          // robot there.
          robot->transform().SetPosition({0, -100, 0});
          robot->AddComponent<SphereCollider>()->SetRadius(1);
          // Kinematic, so gravity leaves the robot where a test puts it.
          robot->AddComponent<Rigidbody>()->SetIsKinematic(true);
          levels = GameObject::Create("LevelHandler");
          content::MissionWiring wiring;
          wiring.robot = &robot->transform();
          handlers = content::BuildMissions(&levels->transform(), wiring);
        }) {}
  ~MissionWorld() { game::GameConstants::currentLevel = 0; }
  // The child index is the level number, so the order of the children must not change.
  GameObject* Group(int level) const { return &levels->transform().GetChild(level)->gameObject(); }
  // Paths start below the group's Mission child; the result is null when nothing lies there.
  GameObject* InGroup(int level, const std::string& path) const {
    Transform* t = Group(level)->transform().Find("Mission/" + path);
    return t ? &t->gameObject() : nullptr;
  }
};

TEST(Missions, EveryLevelGetsItsSceneAndTheHubFindsEveryHandlerItNames) {
  MissionWorld w(0);
  ASSERT_EQ(w.levels->transform().childCount(), content::LevelTable::kLevelCount + 1);
  for (int level = 0; level < content::LevelTable::kLevelCount; ++level) {
    EXPECT_FALSE(w.Group(level)->activeSelf()) << level;
    EXPECT_NE(w.InGroup(level, ""), nullptr) << level;
  }
  const MissionHandlers& h = w.handlers;
  EXPECT_TRUE(h.personSwitchingHandler && h.policeHiestHandler && h.streetTerrorHiestHandler &&
              h.museumHiestHandler && h.roofTopHiestHandler && h.criminalOnLoose && h.warDogs &&
              h.killingSpree && h.robotBattleHandler && h.prisonEscapeHandler &&
              h.gangChaosHandler && h.scientificExperimentHandler);
  // Compares object addresses, which shows that the handler sits in the right level's group and is
  // not merely set.
  EXPECT_EQ(&h.policeHiestHandler->gameObject(), w.InGroup(7, "policeHiestHandler"));
  EXPECT_EQ(&h.killingSpree->gameObject(), w.InGroup(16, "killingSpree"));
  // The person slots follow the level table: level 5 lies in slot 4, level 9 in slot 1.
  EXPECT_EQ(h.personSwitchingHandler->level4LyingPerson, w.InGroup(5, "InjuredPerson"));
  EXPECT_EQ(h.personSwitchingHandler->level1LyingPerson, w.InGroup(9, "InjuredPerson"));
  EXPECT_EQ(h.personSwitchingHandler->level6LyingPerson, w.InGroup(7, "Victim"));
  // As the robot's child, the carried person moves along with it.
  EXPECT_EQ(h.personSwitchingHandler->level4PersonInHand->transform().parent(),
            &w.robot->transform());
}

// Where the opening's action is: the injured person's spot, else the middle of the criminals' or
// robots' spawn points.
Vector3 Focus(const content::LevelRecord& r) {
  // A level without a picking position must name a spawn group with at least one point, since the
  // sum is divided by their number. Points at x = 10 and x = 20 give a focus at x = 15.
  if (r.pickingPosition) return r.pickingPosition->position;
  const content::SpawnGroup* g = content::CityPlan::Default().FindSpawnGroup(r.spawnGroup);
  Vector3 sum{0};
  for (const content::Pose& p : g->points) sum += p.position;
  return sum / static_cast<float>(g->points.size());
}

// Each level's opening, switched on as the level set-up does, films its action with its own
// camera and ends by asking for the objective once (the tutorial opens with its fade instead).
TEST(Missions, EachOpeningSceneEndsByAskingForTheObjectiveOnce) {
  for (int level = 1; level < content::LevelTable::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    MissionWorld w(level);
    ObjectiveCount objective;
    w.Group(level)->SetActive(true);
    // From level 17 on, the camera lies one step deeper, under CutScene.
    GameObject* cam = w.InGroup(level, level > 16 ? "CutScene/CutSceneCam" : "CutSceneCam");
    ASSERT_NE(cam, nullptr);
    w.world.Frames(2);
    EXPECT_TRUE(cam->activeInHierarchy());
    const Vector2 frame{1280, 720};
    const Vector3 seen = cam->GetComponent<Camera>()->WorldToScreenPoint(
        Focus(content::LevelTable::Shipped().At(level)), frame);
    // The z of a screen point is its distance in front of the camera. It is checked as well
    // because a point behind the camera can also land inside the frame's x and y.
    EXPECT_GT(seen.z, 0);
    EXPECT_TRUE(seen.x > 0 && seen.x < frame.x && seen.y > 0 && seen.y < frame.y)
        << seen.x << "," << seen.y;
    // Long enough for each opening to finish. A scene that asked again within this time would
    // bring the count to 2.
    w.world.Seconds(15);
    EXPECT_EQ(objective.count, 1);
    EXPECT_FALSE(cam->activeInHierarchy());
  }
}

TEST(Missions, TheTutorialStartsWithTheFadeAndThenTheJoystickLesson) {
  MissionWorld w(0);
  w.Group(0)->SetActive(true);
  w.world.Seconds(0.6);
  GameObject* fade = GameObject::Find("TutorialFade");
  ASSERT_NE(fade, nullptr);
  w.world.Seconds(4);
  EXPECT_EQ(GameObject::Find("TutorialFade"), nullptr);  // gone again
  EXPECT_NE(GameObject::Find("Heading"), nullptr);
  EXPECT_NE(GameObject::Find("Joystick"), nullptr);
  // The robot was parked 100 below the ground, so this position shows that the tutorial has placed
  // it.
  EXPECT_EQ(w.robot->transform().position(),
            content::LevelTable::Shipped().At(0).startPosition.position);
}

// The training's welcome: a car rolls in, the stop makes it kinematic and the lamp's animator
// starts; the car exists only while the training's group is shown.
TEST(Missions, TheTrainingsWelcomeCarHaltsAtItsStopAndSetsTheLampPulsing) {
  // Declared before the world, so physics is there when the world is built and until it is gone.
  ScopedPhysics physics;
  MissionWorld w(0);
  // The car is still switched off, so the lookup has to include inactive objects.
  GameObject* car = w.world.scene().FindIncludingInactive("WelcomeCar");
  ASSERT_NE(car, nullptr);
  EXPECT_FALSE(car->activeSelf()) << "no level shown yet";
  w.Group(0)->SetActive(true);
  w.world.Frames(2);
  ASSERT_TRUE(car->activeSelf());
  GameObject* stop = w.InGroup(0, "WelcomeStop");
  // The starting distance sets the bar: the car must cover more than half of it, wherever the two
  // were placed.
  const float before = Vec3::Distance(car->transform().position(), stop->transform().position());
  w.world.Seconds(6);
  auto* body = car->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->isKinematic()) << "stopped at the stop";
  const Vector3 halted = car->transform().position();
  EXPECT_LT(Vec3::Distance(halted, stop->transform().position()), before / 2);
  EXPECT_TRUE(w.InGroup(0, "WelcomeLamp")->GetComponent<Animator>()->enabled());
  // Two more seconds tell a car that has halted from one that is only slow: it may shift by less
  // than 0.01.
  w.world.Seconds(2);
  EXPECT_LT(Vec3::Distance(car->transform().position(), halted), 0.01f);
  w.Group(0)->SetActive(false);
  // activeSelf is the car's own switch, so being hidden by an inactive parent would not be enough
  // here.
  EXPECT_FALSE(car->activeSelf()) << "gone with the training";
}

TEST(Missions, TheAmbulanceRescuePlaysFromPickUpToTheSafeYardThroughTheTriggers) {
  ScopedPhysics physics;
  MissionWorld w(5);
  ObjectiveCount objective;
  w.Group(5)->SetActive(true);
  // Lets the opening run out first; the check below stops the test if the objective has not been
  // asked for exactly once.
  w.world.Seconds(10);
  ASSERT_EQ(objective.count, 1);
  struct Counter {
    int picked = 0, complete = 0;
    void Picked() { ++picked; }
    void Complete() { ++complete; }
  } c;
  game::PickUpHandler::OnPickingPosition.Add({&c, &Counter::Picked});
  game::FinalSpotHandler::LevelCompleteHandler.Add({&c, &Counter::Complete});
  const content::LevelRecord& record = content::LevelTable::Shipped().At(5);
  // The robot's sphere has radius 1, so a centre 1 above the spot makes it rest on the ground
  // there. The frames that follow give physics time to notice the contact.
  w.robot->transform().SetPosition(record.pickingPosition->position + Vector3{0, 1, 0});
  w.world.Frames(3);
  EXPECT_EQ(c.picked, 1);
  GameObject* safe = w.InGroup(5, "FinalSpot");
  EXPECT_TRUE(safe->activeSelf());
  // The swap is called directly here: the person lying in the group disappears and the one in the
  // robot's hand appears.
  w.handlers.personSwitchingHandler->SwitchPersons();
  EXPECT_FALSE(w.InGroup(5, "InjuredPerson")->activeSelf());
  EXPECT_TRUE(w.handlers.personSwitchingHandler->level4PersonInHand->activeSelf());
  w.robot->transform().SetPosition(record.finalSpot->position + Vector3{0, 1, 0});
  // Brackets the delay at the safe yard: nothing after 1.9 s, complete by 2.1 s, so the robot has
  // to stay for about two seconds.
  w.world.Seconds(1.9);
  EXPECT_EQ(c.complete, 0);
  w.world.Seconds(0.2);
  EXPECT_EQ(c.complete, 1);
  // The counter is a local, so it has to leave the static events before the test returns.
  game::PickUpHandler::OnPickingPosition.Remove({&c, &Counter::Picked});
  game::FinalSpotHandler::LevelCompleteHandler.Remove({&c, &Counter::Complete});
}

}  // namespace

namespace {

// The city's solids and every level's opening, each camera switched on as its opening does.
struct FilmedCity {
  // The order of members matters: physics comes before the world that uses it, and levels before
  // the world whose set-up fills it in.
  ScopedPhysics physics;
  GameObject* levels = nullptr;
  TestWorld world{[this](Scene&) {
    Prefs::Open("");
    Prefs::DeleteAll();
    content::BuildSoundManager();
    content::AddCityColliders(*GameObject::Create("Solids"), content::CityPlan::Default());
    levels = GameObject::Create("LevelHandler");
    content::MissionWiring wiring;
    wiring.robot = &GameObject::Create("RobotHero")->transform();
    content::BuildMissions(&levels->transform(), wiring);
  }};
  FilmedCity() { world.Frames(1); }
};

TEST(Missions, EachOpeningCameraSeesItsActionPastTheCity) {
  // One city serves every level, because the loop only reads camera positions and casts lines, and
  // changes nothing.
  FilmedCity city;
  for (int level = 1; level < content::LevelTable::kLevelCount; ++level) {
    SCOPED_TRACE(level);
    Transform* cam = city.levels->transform().GetChild(level)->Find(
        level > 16 ? "Mission/CutScene/CutSceneCam" : "Mission/CutSceneCam");
    ASSERT_NE(cam, nullptr);
    const Vector3 eye = cam->position();
    // Aims 1 above the spot, so that the ground itself does not end the line.
    const Vector3 action = Focus(content::LevelTable::Shipped().At(level)) + Vector3{0, 1, 0};
    RaycastHit hit;
    // The mask lets only the static environment block the view. The hit is read only when the
    // check fails, which is just when the cast has filled it in.
    EXPECT_FALSE(Physics::Linecast(eye, action, hit, 1 << content::kStaticEnvironmentLayer))
        << "blocked by " << hit.gameObject->Path() << " at " << hit.distance << " m";
  }
}

TEST(ClearView, ACameraBehindAWallSwingsRoundItAndAClearOneStays) {
  content::CityPlan plan;
  plan.obstacles.push_back({{0, 10, 10}, {20, 10, 1}});  // a wall between eye and target
  const Vector3 target{0, 1, 0};
  // The line from hidden to the target passes z = 10 halfway, at x = 0 and height 3.5, inside the
  // wall. The open eye is its mirror image at z = -20 and has nothing in between.
  const Vector3 hidden{0, 6, 20}, open{0, 6, -20};
  EXPECT_FALSE(content::missions::SeesClearly(plan, hidden, target));
  EXPECT_TRUE(content::missions::SeesClearly(plan, open, target));
  const Vector3 targets[] = {target};
  // Exact equality: an eye that already sees its target must come back untouched, not merely close
  // to where it was.
  EXPECT_EQ(content::missions::ClearEye(plan, open, targets), open);
  const Vector3 moved = content::missions::ClearEye(plan, hidden, targets);
  EXPECT_TRUE(content::missions::SeesClearly(plan, moved, target));
  // Both distances must be about 20.6, the root of 5 * 5 + 20 * 20, so the eye has moved round the
  // target and not closer to it.
  EXPECT_NEAR(glm::length(moved - target), glm::length(hidden - target), 0.01f)
      << "the same distance, from another side";
}

}  // namespace
