// The fighting openings: heists (with the docks' car blasts), the criminal trios and the
// robot-battle arenas.
#include "content/combat/CombatSettings.h"
#include "content/combat/FighterModel.h"
#include "content/figures/DogFigure.h"
#include "content/figures/FigureClips.h"
#include "content/missions/ArenaDressing.h"
#include "content/missions/MissionBuild.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/motion/PathMover.h"
#include "game/missions/CarBlastHandler.h"
#include "game/missions/HiestHandler.h"
#include "game/missions/PersonSwitchingHandler.h"
#include "game/missions/PickUpHandler.h"
#include "game/missions/RobotBattleCutSceneHandler.h"
#include "game/missions/RobotBattleHandler.h"
#include "game/missions/TriosLevelHandler.h"

namespace content::missions {
using namespace engine;

namespace {

// A clip that tips the figure's body over backwards and holds it there.
std::shared_ptr<const AnimationClip> GotShotClip() {
  // Built once and shared by all who ask. The body sinks from 0.9 to 0.25 m while it tips, so it
  // ends near the ground instead of lying in the air at hip height.
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("GotShot", 0.8f, false);
    c->AddEulerKey("Body", 0, {0, 0, 0});
    c->AddEulerKey("Body", 0.8f, {-85, 0, 0});
    c->AddPositionKey("Body", 0, {0, 0.9f, 0});
    c->AddPositionKey("Body", 0.8f, {0, 0.25f, 0});
    return c;
  }();
  return clip;
}

// Adds an Animation that waits to be played by someone else. The wrap mode is set on the state
// AddClip returns, because the clip itself is shared and const.
Animation* WithClip(GameObject* o, std::shared_ptr<const AnimationClip> clip, WrapMode wrap,
                    std::string name = {}) {
  auto* a = o->AddComponent<Animation>();
  a->playAutomatically = false;
  a->AddClip(std::move(clip), std::move(name))->wrapMode = wrap;
  return a;
}

// The average of the group's points. The fallback covers a missing group and also an empty one,
// which would divide by zero.
Vector3 Centre(const SpawnGroup* group, const Vector3& fallback) {
  if (!group || group->points.empty()) return fallback;
  Vector3 sum{0};
  for (const Pose& p : group->points) sum += p.position;
  return sum / static_cast<float>(group->points.size());
}

GameObject* Group(Transform* parent, const std::string& name, bool active) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetActive(active);
  return o;
}

// The three lists run in parallel: entry i of each is the whole car, its wreck and its blast at
// one spot. Wrecks and blasts start hidden. The plan needs the sites "car0" to "car2".
void CarBlasts(LevelBuild& b) {
  auto* h = GameObject::Create("CarBlastHandler", b.group)->AddComponent<game::CarBlastHandler>();
  for (int i = 0; i < 3; ++i) {
    const Pose at = b.Site("car" + std::to_string(i));
    const std::string n = std::to_string(i);
    h->cars.push_back(Car(b.group, "BlastCar" + n, at, {0.5f, 0.5f, 0.55f, 1}));
    h->burnedCars.push_back(Wreck(b.group, "BurnedCar" + n, at));
    h->burnedCars.back()->SetActive(false);
    h->explosion.push_back(Blast(b.group, "CarExplosion" + n, at.position + Vector3{0, 1, 0}));
    h->explosion.back()->SetActive(false);
  }
  h->explosion1Time = 2.0f;
  h->explosion2Time = 1.5f;
  h->explosion3Time = 1.0f;
}

}  // namespace

constexpr Color kPatrolWhite{0.95f, 0.95f, 0.97f, 1};

// Builds the staged opening and the real fight side by side and wires both into one HiestHandler.
// The dummy groups hold the opening's actors, the real groups those of the play that follows.
void BuildHeist(LevelBuild& b) {
  const SpawnGroup* spawns = b.plan.FindSpawnGroup(b.record.spawnGroup);
  const Vector3 centre = Centre(spawns, b.record.startPosition.position);
  const std::string name = b.record.handlerName.empty() ? "HiestHandler" : b.record.handlerName;
  GameObject* o = GameObject::Create(name, b.group);
  o->SetActive(false);  // wired before its first enable starts the scene
  auto* h = o->AddComponent<game::HiestHandler>();
  h->heistSound = b.record.heistSound;
  // Films from 18 m off on both ground axes and 10 m up, looking at the middle of the spawn
  // points.
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", centre + Vector3{-18, 10, -18}, centre);
  h->cutSceneCam->SetActive(false);
  h->dummyCriminals = Group(b.group, "DummyCriminals", false);
  // At most three robbers, fewer when the group has fewer points, and none without a group.
  if (spawns)
    for (size_t i = 0; i < 3 && i < spawns->points.size(); ++i)
      Person(&h->dummyCriminals->transform(), "Robber" + std::to_string(i), spawns->points[i],
             palette::kCriminal);
  h->realCriminals = Group(b.group, "Criminals", true);
  Criminals(b, &h->realCriminals->transform(), b.record.criminalCount);
  h->delayTime = 6;
  // Set for heists with officers too, even when there is nobody to pick up. The pick-up below
  // therefore tests the record's own flag and not this one.
  h->isDualLevel = b.record.isDualLevel || b.record.heistWithOfficers;

  h->dummyOfficers = Group(b.group, "DummyOfficers", true);
  h->realOfficers = Group(b.group, "Officers", false);
  // Without officers the group stays empty, yet it still carries the Animation, so OfficerToDie is
  // set in either case.
  if (!b.record.heistWithOfficers) {
    h->OfficerToDie = WithClip(h->dummyOfficers, GotShotClip(), WrapMode::ClampForever);
  } else {
    const Pose post{centre + Vector3{6, 0, -8}, 0};
    GameObject* shot =
        Person(&h->dummyOfficers->transform(), "OfficerToDie", post, palette::kOfficer);
    h->OfficerToDie = WithClip(shot, GotShotClip(), WrapMode::ClampForever);
    Person(&h->dummyOfficers->transform(), "Officer", {post.position + Vector3{2, 0, 0}, 0},
           palette::kOfficer);
    // The real officers stand 3 and 5 m to the -x side of the post and 2 m behind it, in a group
    // that starts hidden.
    for (int i = 0; i < 2; ++i)
      Person(&h->realOfficers->transform(), "Officer" + std::to_string(i),
             {post.position + Vector3{-3.0f - 2.0f * i, 0, -2}, 0}, palette::kOfficer);
    // The officers came in a patrol car, its lights still going.
    GameObject* patrol =
        Car(b.group, "PatrolCar", {post.position + Vector3{-4, 0, -7}, 80}, kPatrolWhite);
    EmergencyLights(*patrol, kRoof, kSirenRed, kSirenBlue);
  }
  // The station's own parked patrol cars (part of the city) light up while it is attacked.
  if (const Landmark* station =
          b.record.site == "police_station" ? b.plan.FindLandmark("police_station") : nullptr)
    for (const Box& s : station->structures)
      if (s.halfExtents.y < 1) {
        // Structures less than 2 m tall are taken for the parked cars. The object is placed on the
        // roof and turned along the longer side: longer in x gives 90 degrees.
        GameObject* roof = Place(
            b.group, "StationPatrolCar",
            {{s.centre.x, s.Top(), s.centre.z}, s.halfExtents.x > s.halfExtents.z ? 90.0f : 0.0f});
        EmergencyLights(*roof, 0.08f, kSirenRed, kSirenBlue);
      }

  // Both poses are tested before they are read. The final spot is made first because the pick-up
  // spot is given it as its destination.
  if (b.record.isDualLevel && b.record.pickingPosition && b.record.finalSpot) {
    GameObject* final = FinalSpot(b, "FinalSpot", *b.record.finalSpot);
    h->pickingPosition =
        &PickUpSpot(b, "PickUpSpot", *b.record.pickingPosition, final)->gameObject();
    AssignPersonSlot(b, LyingPerson(b, "Victim", *b.record.pickingPosition, true));
  } else {
    // An empty, hidden group keeps pickingPosition set on levels without a pick-up.
    h->pickingPosition = Group(b.group, "PickUpSpot", false);
  }
  if (b.record.site == "docks") CarBlasts(b);

  // Publishes the handler in the slot its level uses. Other levels get the scene but no slot.
  switch (b.level) {
    case 7:
      b.handlers.policeHiestHandler = h;
      break;
    case 10:
      b.handlers.streetTerrorHiestHandler = h;
      break;
    case 11:
      b.handlers.museumHiestHandler = h;
      break;
    case 13:
      b.handlers.roofTopHiestHandler = h;
      break;
    default:
      break;
  }
  // Has to stay last: enabling starts the scene, which needs every field above.
  o->SetActive(true);
}

// Builds a rescue in two stages: the first pick-up leads to the drop spot, the second to the final
// spot. The record must hold all four poses, and personSwitchingHandler must already exist, since
// they are used here directly.
void BuildTrio(LevelBuild& b) {
  const Pose victim = *b.record.pickingPosition;
  // The same distance ahead of the pick-up pose as the second civilian further down.
  const Pose shotAt = Ahead(victim, LevelRecord::kPersonAhead);
  GameObject* o = GameObject::Create(b.record.handlerName, b.group);
  o->SetActive(false);
  auto* h = o->AddComponent<game::TriosLevelHandler>();
  h->heistSound = b.record.heistSound;
  h->cutSceneCam = FilmingCamera(b, b.group, "CutSceneCam", victim.position + Vector3{-14, 7, -14},
                                 shotAt.position);
  h->cutSceneCam->SetActive(false);

  h->dummyCivilians = Group(b.group, "DummyCivilians", true);
  GameObject* shot =
      Person(&h->dummyCivilians->transform(), "ShotCivilian", shotAt, palette::kCivilian);
  WithClip(shot, GotShotClip(), WrapMode::ClampForever);
  Person(&h->dummyCivilians->transform(), "Bystander", {shotAt.position + Vector3{3, 0, 1}, 200},
         palette::kCivilian);

  h->dummyCriminals = Group(b.group, "DummyCriminals", false);
  const bool dogs = b.record.handlerName == "warDogs";
  for (int i = 0; i < 3; ++i) {
    // A row 2.5 m apart and 6 m in front of the civilian, in the victim's frame. The extra 180
    // degrees turn the criminals round to face him.
    const Pose at{shotAt.position + Yaw(victim.yaw) * Vector3{-2.5f + 2.5f * i, 0, 6},
                  victim.yaw + 180};
    GameObject* c = Person(&h->dummyCriminals->transform(), "Criminal" + std::to_string(i), at,
                           palette::kCriminal);
    // The war dogs' trio each lead a dog, which runs with them.
    if (dogs) BuildDog(c->transform(), "Dog")->transform().SetLocalPosition({0.8f, 0, 0.4f});
    // The third criminal gets no path and no clip, so he stays where he stands.
    if (i == 2) continue;
    auto* run = c->AddComponent<PathMover>();
    // Criminal 0 heads 4 m to one side and criminal 1 4 m to the other, both 40 m on, so their
    // ways part.
    run->SetWaypoints(
        std::vector<Vector3>{at.position + Yaw(victim.yaw) * Vector3{8.0f * (i - 0.5f), 0, 40}});
    run->speed = 6;
    // Registered as "run" with or without a dog, so one name works for every trio.
    WithClip(c, dogs ? WithGallop(*FigureClip("flee")) : FigureClip("flee"), WrapMode::Loop, "run");
  }

  GameObject* drop = DropSpot(b, *b.record.dropSpot);
  h->pickingPosition1 = &PickUpSpot(b, "PickUpSpot1", victim, drop)->gameObject();
  h->realCivilian = LyingPerson(b, "Civilian", victim, false);
  // Nothing is put in this group here; the criminals are built under SecondStage below.
  h->realCriminals = Group(b.group, "Criminals", true);

  GameObject* final = FinalSpot(b, "FinalSpot", *b.record.finalSpot);
  const Pose second = *b.record.secondPickingPosition;
  h->pickingPosition2 = &PickUpSpot(b, "PickUpSpot2", second, final)->gameObject();
  // Holds the second civilian together with the criminals, so switching on this one group brings
  // in the whole stage.
  h->realCivilian2 = Group(b.group, "SecondStage", false);
  GameObject* civilian2 = Person(&h->realCivilian2->transform(), "Civilian2",
                                 Ahead(second, LevelRecord::kPersonAhead), palette::kInjured, true);
  Criminals(b, &h->realCivilian2->transform(), b.record.criminalCount);

  h->delayTime = 5;
  h->fadeAmount = 0.05f;
  h->fadeDelay = 0.03f;
  h->blackImage = FadeOverlay(b, "TrioFade" + std::to_string(b.level));

  game::PersonSwitchingHandler& s = *b.handlers.personSwitchingHandler;
  // The trio levels share one held person. Whichever is built first creates it, and this must come
  // before the entry below, which stores the pointer.
  if (!s.level14PersonInHand) s.level14PersonInHand = HeldPerson(b, "HeldCivilian");
  s.otherLevels.push_back({b.level, {h->realCivilian, civilian2}, s.level14PersonInHand});
  // Levels 14 and 15 have their own cases; any other number fills the fields of level 16.
  switch (b.level) {
    case 14:
      s.level14LyingPerson1 = h->realCivilian, s.level14LyingPerson2 = civilian2;
      b.handlers.criminalOnLoose = h;
      break;
    case 15:
      s.level15LyingPerson1 = h->realCivilian, s.level15LyingPerson2 = civilian2;
      b.handlers.warDogs = h;
      break;
    default:
      s.level16LyingPerson1 = h->realCivilian, s.level16LyingPerson2 = civilian2;
      b.handlers.killingSpree = h;
      break;
  }
  // Last again, so that the handler wakes with all its fields set.
  o->SetActive(true);
}

void BuildRobotBattle(LevelBuild& b) {
  DressArena(b);
  const SpawnGroup* spawns = b.plan.FindSpawnGroup(b.record.spawnGroup);
  const Vector3 centre = b.Site("centre").position;
  GameObject* o = GameObject::Create(b.record.handlerName, b.group);
  auto* h = o->AddComponent<game::RobotBattleHandler>();
  const int level = b.level;
  // The function outlives this build, so it captures the level number by value and not b. The
  // template is looked up at each spawn, so it may be registered after the level is built; until
  // then the caller gets null and a warning is logged.
  h->enemyPrefab = [level](Transform* parent) -> GameObject* {
    if (const Template* robot = Templates::Get(kEnemyRobotTemplate)) return (*robot)(parent);
    Log::Warning("Robot battle " + std::to_string(level) + ": no enemy robot template");
    return nullptr;
  };
  GameObject* points = GameObject::Create("SpawnPoints", b.group);
  // Each pose becomes an object of its own, as the handler takes its spawn positions as objects.
  if (spawns)
    for (size_t i = 0; i < spawns->points.size(); ++i)
      h->spawnPositions.push_back(
          Place(&points->transform(), "Spawn" + std::to_string(i), spawns->points[i]));
  h->minimumEnemiesToSpawn = b.record.minimumEnemiesToSpawn;
  h->maximumEnemiesToSpawn = b.record.maximumEnemiesToSpawn;
  // One slot fewer than the largest wave, but at least one: 5 enemies give 4 slots, 1 or 0 give 1.
  // The max is taken before the cast, where a negative number would turn into a huge size.
  const size_t slots = static_cast<size_t>(std::max(b.record.maximumEnemiesToSpawn - 1, 1));
  h->lastSpawnPosition.assign(slots, 0);
  h->newPositions.assign(slots, 0);

  h->cutScene = GameObject::Create("CutScene", b.group);
  h->cutScene->AddComponent<game::RobotBattleCutSceneHandler>();
  FilmingCamera(b, &h->cutScene->transform(), "CutSceneCam", centre + Vector3{0, 16, -34}, centre);
  // The opening films enemy robots marching in from the ring of spawn points towards the
  // centre; the first wave then takes their places.
  if (spawns)
    for (size_t i = 0; i < spawns->points.size(); i += 2) {
      const Vector3 from = spawns->points[i].position;
      GameObject* marcher =
          GameObject::Create("Marcher" + std::to_string(i), &h->cutScene->transform());
      marcher->transform().SetPosition(from);
      marcher->transform().SetRotation(Quat::Euler(0, spawns->points[i].yaw, 0));
      BuildFighterModel(*marcher, FighterLook::Robot, CombatSettings::Shipped().enemyRobot.scale);
      auto* anim = marcher->GetComponent<Animation>();
      // GetState may find no "walk"; the default clip is then null, but the model must still come
      // with an Animation.
      if (AnimationState* walk = anim->GetState("walk")) walk->wrapMode = WrapMode::Loop;
      anim->clip = anim->GetState("walk") ? anim->GetState("walk")->clip : nullptr;
      anim->playAutomatically = true;
      auto* march = marcher->AddComponent<PathMover>();
      march->speed = CombatSettings::Shipped().enemyRobot.walkSpeed;
      // A single waypoint 8 m from the spawn point towards the centre. Walking at the robots' own
      // walk speed suits the looping walk clip.
      march->SetWaypoints(std::vector<Vector3>{from + Vec3::Normalized(centre - from) * 8.0f});
      march->moveOnStart = true;
      // Fades to idle on arrival, or the robot would go on walking on the spot. The captured
      // Animation sits on the same object as the mover that calls this.
      march->onPathEnd = [anim] { anim->CrossFade("idle", 0.3f); };
      // Hidden until the handler brings on its group 2; playAutomatically and moveOnStart are set
      // beforehand so that clip and march begin together.
      marcher->SetActive(false);
      h->group2Objects.push_back(marcher);
    }
  h->group2ActiveTime = 0.5f;
  h->cutSceneLength = 5;
  h->liveEnvironment = b.wiring.liveEnvironment;
  h->traffic = b.wiring.traffic;
  // Levels 17 to 19 have their own slots; any other number counts as the laboratory battle.
  switch (b.level) {
    case 17:
      b.handlers.robotBattleHandler = h;
      break;
    case 18:
      b.handlers.prisonEscapeHandler = h;
      break;
    case 19:
      b.handlers.gangChaosHandler = h;
      break;
    default:
      b.handlers.scientificExperimentHandler = h;
      break;
  }
}

}  // namespace content::missions
