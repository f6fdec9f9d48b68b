#pragma once
// Shared by the mission scene builders: what one level's build knows, and the pieces several
// missions use (rescue spots, lying and held people, criminals, the fade overlay).
#include <string>
#include <string_view>
#include <vector>

#include "content/city/CityPlan.h"
#include "content/city/LevelRecord.h"
#include "content/missions/MissionProps.h"
#include "content/missions/Missions.h"

namespace engine {
class Image;
}
namespace game {
class PickUpHandler;
}

namespace content::missions {

namespace palette {
inline constexpr Color kPickUp{0.2f, 0.9f, 0.4f, 1};
inline constexpr Color kSafe{0.2f, 0.6f, 1, 1};
inline constexpr Color kDrop{1, 0.8f, 0.2f, 1};
inline constexpr Color kCivilian{0.85f, 0.75f, 0.3f, 1};
inline constexpr Color kInjured{0.8f, 0.15f, 0.15f, 1};
inline constexpr Color kCriminal{0.15f, 0.15f, 0.18f, 1};
inline constexpr Color kOfficer{0.1f, 0.2f, 0.55f, 1};
inline constexpr Color kMedic{0.95f, 0.95f, 0.95f, 1};
}  // namespace palette

// Emergency vehicles' roof lights (MissionProps' cars are 1.75 m tall).
inline constexpr Color kSirenRed{1, 0.08f, 0.06f, 1};
inline constexpr Color kSirenBlue{0.1f, 0.3f, 1, 1};
inline constexpr float kRoof = 1.85f;

struct LevelBuild {
  int level = 0;
  const LevelRecord& record;
  const CityPlan& plan;
  Transform* group;             // the level's own objects, switched on at the level's start
  const MissionWiring& wiring;  // stand-ins filled in
  MissionHandlers& handlers;

  Pose At(std::string_view anchor) const;  // an anchor of the plan ("bank.steps")
  Pose Site(std::string_view spot) const { return At(record.site + "." + std::string(spot)); }
};

// `metres` ahead of a pose along its yaw.
Pose Ahead(const Pose& pose, float metres);
Vector3 Above(const Pose& pose, float up);

// An opening's camera at `eye` filming `target`, swung or raised where the city would hide the
// target or the level's action (the pick-up spot, else the middle of its spawn group).
GameObject* FilmingCamera(LevelBuild& b, Transform* parent, const std::string& name,
                          const Vector3& eye, const Vector3& target);

// The safe place of a rescue (inactive until its pick-up spot opens it).
GameObject* FinalSpot(LevelBuild& b, const std::string& name, const Pose& pose);
// The trio levels' drop spot (inactive until the first pick-up opens it).
GameObject* DropSpot(LevelBuild& b, const Pose& pose);
// A place to reach at `pose`: its trigger, child 0 its map marker and child 1 its beacon (the
// look a spot that is done switches off), so both show exactly while the spot does.
GameObject* SpotBody(LevelBuild& b, const std::string& name, const Pose& pose, Color colour,
                     bool shown);
// A pick-up spot at `pose` opening `next`; hidden until revealed.
game::PickUpHandler* PickUpSpot(LevelBuild& b, const std::string& name, const Pose& pose,
                                GameObject* next, bool shown = false);
// The injured person lying ahead of a pick-up pose.
GameObject* LyingPerson(LevelBuild& b, const std::string& name, const Pose& pick, bool shown);
// Gives the level's person slot its lying person and a held one riding on the robot; a level
// without a slot swaps them through the switcher's other levels.
void AssignPersonSlot(LevelBuild& b, GameObject* lying);
// A person riding on the robot, hidden until a grab shows it.
GameObject* HeldPerson(LevelBuild& b, const std::string& name);
// `count` armed criminals on the points of `spawnGroup` from `first` on (the criminal template
// when there is one, else a stand-in figure).
void Criminals(LevelBuild& b, Transform* parent, int count, int first = 0);
// A full-screen overlay for fades, hidden.
engine::Image* FadeOverlay(LevelBuild& b, const std::string& name);

void BuildTutorial(LevelBuild& b);
void BuildPersonHit(LevelBuild& b);
void BuildAccident(LevelBuild& b);
void BuildAmbulance(LevelBuild& b);
void BuildRoofTopFire(LevelBuild& b);
void BuildPetrolPump(LevelBuild& b);
void BuildHeist(LevelBuild& b);
void BuildTrio(LevelBuild& b);
void BuildRobotBattle(LevelBuild& b);

}  // namespace content::missions
