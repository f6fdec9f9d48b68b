/*
 * Builds the mission scenes into the per-level groups and supplies the helpers the scene builders
 * share: spots, people, criminals, cameras and fades. BuildMissions settles the child order of the
 * level groups first, fills gaps in the wiring, then picks a builder by the opening handler named
 * in each level's record and runs it on a LevelBuild. The builders call back into the helpers,
 * which draw on that record, the city plan and the wiring. AssignPersonSlot writes to the person
 * switch, so the switch has to exist before a builder runs.
 */
#include "content/missions/Missions.h"

#include <map>
#include <vector>

#include "content/city/LevelTable.h"
#include "content/missions/ClearView.h"
#include "content/missions/MissionBuild.h"
#include "content/missions/MissionSpots.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UiFactory.h"
#include "game/missions/DropPerson.h"
#include "game/missions/FinalSpotHandler.h"
#include "game/missions/PersonSwitchingHandler.h"
#include "game/missions/PickUpHandler.h"

namespace content {
using namespace engine;
using namespace missions;

namespace missions {

namespace {
constexpr Vector3 kSpotTrigger{6, 8, 6};
}  // namespace

GameObject* SpotBody(LevelBuild& b, const std::string& name, const Pose& pose, Color colour,
                     bool shown) {
  GameObject* o = Place(b.group, name, pose);
  AddTrigger(o, kSpotTrigger);
  // The spot functions below fetch the map point as child 0, so it has to stay the first child
  // made here.
  MapPoint(&o->transform(), "MapPoint", colour);
  Beacon(&o->transform(), "Beacon", colour);
  o->SetActive(shown);
  return o;
}

// An unknown anchor is logged and replaced by the level's start position, so the scene still
// builds, with that piece at the start.
Pose LevelBuild::At(std::string_view anchor) const {
  if (const Pose* p = plan.Anchor(anchor)) return *p;
  Log::Warning("Mission scene of level " + std::to_string(level) + ": no place named '" +
               std::string(anchor) + "'");
  return record.startPosition;
}

// Yaw 0 looks along +Z and yaw 90 along +X, so 2 metres ahead of the origin at yaw 90 is (2, 0,
// 0). The yaw is passed on unchanged.
Pose Ahead(const Pose& pose, float metres) {
  const Vector3 forward = Yaw(pose.yaw) * Vector3{0, 0, 1};
  return {pose.position + forward * metres, pose.yaw};
}

Vector3 Above(const Pose& pose, float up) {
  return pose.position + Vector3{0, up, 0};
}

// Collects the points the shot should show and lets ClearEye choose the eye from them and the
// wished one. The camera still aims at the plain `target`, not at the raised point.
GameObject* FilmingCamera(LevelBuild& b, Transform* parent, const std::string& name,
                          const Vector3& eye, const Vector3& target) {
  constexpr float kHeadHeight = 1;  // see the people there, not the pavement under them
  std::vector<Vector3> seen{target + Vector3{0, kHeadHeight, 0}};
  // A pick-up position takes precedence. Without one, the middle of the spawn points stands for
  // the group: points at x 10 and 20 add one point at x 15. With neither, the target alone counts.
  if (b.record.pickingPosition) {
    seen.push_back(Above(*b.record.pickingPosition, kHeadHeight));
  } else if (const SpawnGroup* g = b.plan.FindSpawnGroup(b.record.spawnGroup);
             g && !g->points.empty()) {
    Vector3 sum{0};
    for (const Pose& p : g->points) sum += p.position;
    // The test for an empty group above keeps this from dividing by zero.
    seen.push_back(sum / static_cast<float>(g->points.size()) + Vector3{0, kHeadHeight, 0});
  }
  return CutSceneCamera(parent, name, ClearEye(b.plan, eye, seen), target);
}

GameObject* FinalSpot(LevelBuild& b, const std::string& name, const Pose& pose) {
  GameObject* o = SpotBody(b, name, pose, palette::kSafe, true);
  o->AddComponent<game::FinalSpotHandler>()->mapPoint = &o->transform().GetChild(0)->gameObject();
  // Left inactive for the scene to open; a pick-up spot receives it as its `finalSpot`.
  o->SetActive(false);
  return o;
}

GameObject* DropSpot(LevelBuild& b, const Pose& pose) {
  GameObject* o = SpotBody(b, "DropSpot", pose, palette::kDrop, true);
  auto* drop = o->AddComponent<game::DropPerson>();
  drop->mapPoint = &o->transform().GetChild(0)->gameObject();
  o->SetActive(false);
  return o;
}

// `next` is the spot stored for after the pick-up, so it has to be built before this one. `shown`
// is applied last, once both references are set.
game::PickUpHandler* PickUpSpot(LevelBuild& b, const std::string& name, const Pose& pose,
                                GameObject* next, bool shown) {
  GameObject* o = SpotBody(b, name, pose, palette::kPickUp, true);
  auto* pick = o->AddComponent<game::PickUpHandler>();
  pick->finalSpot = next;
  pick->mapPoint = &o->transform().GetChild(0)->gameObject();
  o->SetActive(shown);
  return pick;
}

GameObject* LyingPerson(LevelBuild& b, const std::string& name, const Pose& pick, bool shown) {
  GameObject* o =
      Person(b.group, name, Ahead(pick, LevelRecord::kPersonAhead), palette::kInjured, true);
  o->SetActive(shown);
  return o;
}

// Files the lying and the held person under the record's `personSlot`, which need not equal the
// level number. Slot 3 fills level3LyingPerson and level3PersonInHand; a number outside 1 to 6
// appends an entry to otherLevels, keyed by the level. A second call for the same numbered slot
// replaces the first pair.
void AssignPersonSlot(LevelBuild& b, GameObject* lying) {
  using P = game::PersonSwitchingHandler;
  static const std::map<int, std::pair<GameObject * P::*, GameObject * P::*>> slots{
      {1, {&P::level1LyingPerson, &P::level1PersonInHand}},
      {2, {&P::level2LyingPerson, &P::level2PersonInHand}},
      {3, {&P::level3LyingPerson, &P::level3PersonInHand}},
      {4, {&P::level4LyingPerson, &P::level4PersonInHand}},
      {5, {&P::level5LyingPerson, &P::level5PersonInHand}},
      {6, {&P::level6LyingPerson, &P::level6PersonInHand}},
  };
  P& switcher = *b.handlers.personSwitchingHandler;
  GameObject* held = HeldPerson(b, "HeldPerson" + std::to_string(b.level));
  auto slot = slots.find(b.record.personSlot);
  if (slot == slots.end()) {
    switcher.otherLevels.push_back({b.level, {lying}, held});
    return;
  }
  switcher.*(slot->second.first) = lying;
  switcher.*(slot->second.second) = held;
}

GameObject* HeldPerson(LevelBuild& b, const std::string& name) {
  // In front of the robot's chest, face up across its arms; shown at the grab.
  GameObject* held = Person(b.wiring.robot, name, {{0, 0, 0}, 0}, palette::kInjured, true);
  // Set as local values, so the offset from the robot holds wherever it stands and faces during
  // the build.
  held->transform().SetLocalPosition({0, 2.2f, 1.3f});
  held->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  held->SetActive(false);
  return held;
}

// Spawn points are reused in a circle: with 4 points, `first` 3 and `count` 3, the criminals take
// points 3, 0 and 1. A count above the number of points puts several on one point. Without a spawn
// group or points nothing is made.
void Criminals(LevelBuild& b, Transform* parent, int count, int first) {
  const SpawnGroup* group = b.plan.FindSpawnGroup(b.record.spawnGroup);
  if (!group || group->points.empty()) return;
  const Template* armed = Templates::Get(kCriminalTemplate);
  for (int i = 0; i < count; ++i) {
    const Pose& p = group->points[static_cast<size_t>(first + i) % group->points.size()];
    const std::string name = "Criminal" + std::to_string(i);
    // A missing template, or one that yields nothing, falls back to a plain figure at the same
    // pose.
    GameObject* c = armed ? (*armed)(parent) : nullptr;
    if (c) {
      c->SetName(name);
      c->transform().SetPositionAndRotation(p.position, Yaw(p.yaw));
    } else {
      Person(parent, name, p, palette::kCriminal);
    }
  }
}

// Starts with zero alpha and inactive, so it neither tints nor covers the screen until a scene
// uses it.
Image* FadeOverlay(LevelBuild& b, const std::string& name) {
  GameObject* o = UiFactory::Panel(b.wiring.canvas, name, {0, 0, 0, 0});
  o->SetActive(false);
  return o->GetComponent<Image>();
}

}  // namespace missions

MissionHandlers BuildMissions(Transform* levelHandlerGroup, const MissionWiring& given,
                              std::optional<int> onlyLevel) {
  MissionHandlers handlers;
  // The existing children are taken to be the groups of levels 0 upwards, in order. With 17
  // children, the loop adds Level17 onwards. This runs even for a single level, since groups are
  // found by index.
  const int firstExtra = levelHandlerGroup->childCount();
  for (int level = firstExtra; level < LevelTable::kLevelCount; ++level)
    GameObject::Create("Level" + std::to_string(level), levelHandlerGroup)->SetActive(false);

  // Created after the level groups: made earlier, it would take an index that GetChild(level)
  // expects to be a level.
  GameObject* root = GameObject::Create("Missions", levelHandlerGroup);
  handlers.root = root;
  handlers.personSwitchingHandler = root->AddComponent<game::PersonSwitchingHandler>();

  MissionWiring wiring = given;
  if (!wiring.canvas)
    wiring.canvas = &UiFactory::Canvas("MissionCanvas", 5, &root->transform())->transform();
  if (!wiring.robot)
    wiring.robot = &GameObject::Create("HeldPeople", &root->transform())->transform();
  if (!wiring.liveEnvironment)
    wiring.liveEnvironment = GameObject::Create("LiveEnvironment", &root->transform());
  if (!wiring.traffic) wiring.traffic = GameObject::Create("Traffic", &root->transform());

  const LevelTable& table = LevelTable::Shipped();
  const CityPlan& plan = CityPlan::Default();
  using Builder = void (*)(LevelBuild&);
  // The keys must match the records' handler names letter for letter, including their uneven
  // capitals.
  static const std::map<std::string, Builder, std::less<>> builders{
      {"TutorialHandler", &BuildTutorial},
      {"PersonHitHandler", &BuildPersonHit},
      {"AccidentHandler", &BuildAccident},
      {"AmbulanceHandler", &BuildAmbulance},
      {"RoofTopFireHandler", &BuildRoofTopFire},
      {"petrolPumpBlastHandler", &BuildPetrolPump},
      {"HiestHandler", &BuildHeist},
      {"TriosLevelHandler", &BuildTrio},
      {"RobotBattleHandler", &BuildRobotBattle},
  };
  for (int level = 0; level < LevelTable::kLevelCount; ++level) {
    // A number that names no level matches nothing here, so no mission is built, yet the groups
    // and the root still exist.
    if (onlyLevel && level != *onlyLevel) continue;
    const LevelRecord& record = table.At(level);
    auto builder = builders.find(record.openingHandler);
    if (builder == builders.end()) {
      Log::Warning("Level" + std::to_string(level) + " has no mission scene named '" +
                   record.openingHandler + "'");
      continue;
    }
    Transform* levelGroup = levelHandlerGroup->GetChild(level);
    GameObject* group = GameObject::Create("Mission", levelGroup);
    LevelBuild b{level, record, plan, &group->transform(), wiring, handlers};
    builder->second(b);
  }
  return handlers;
}

}  // namespace content
