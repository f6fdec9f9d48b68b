#pragma once
// The mission scenes of every level, built into the level handler's per-level groups: the
// opening scene with its cut-scene camera, the props, the pick-up, drop and final spots, the
// lying and held people, criminals, officers, robot-battle arenas and the tutorial. Each group
// is switched on by the level set-up when play of its level begins, which starts its handlers.
#include <optional>

#include "engine/core/GameObject.h"

namespace game {
class HiestHandler;
class PersonSwitchingHandler;
class RobotBattleHandler;
class TriosLevelHandler;
}  // namespace game

namespace content {

// Scene objects the missions use but do not own. Any left null is replaced by a stand-in of the
// missions' own, so the scenes also build alone (tests, tools).
struct MissionWiring {
  engine::Transform* canvas = nullptr;            // parent of the fade overlays and tutorial UI
  engine::Transform* robot = nullptr;             // "RobotHero": the held people ride on it
  engine::GameObject* joystick = nullptr;         // the HUD's joystick, shown by the tutorial
  engine::GameObject* map = nullptr;              // the HUD's map, shown by the tutorial
  engine::GameObject* liveEnvironment = nullptr;  // hidden during a robot battle's opening
  engine::GameObject* traffic = nullptr;          // hidden during a robot battle's opening
};

// The mission handlers the gameplay hub addresses by name.
struct MissionHandlers {
  engine::GameObject* root = nullptr;  // "Missions": the person switch and the mission UI
  game::PersonSwitchingHandler* personSwitchingHandler = nullptr;
  game::HiestHandler* policeHiestHandler = nullptr;                 // level 7
  game::HiestHandler* streetTerrorHiestHandler = nullptr;           // level 10
  game::HiestHandler* museumHiestHandler = nullptr;                 // level 11
  game::HiestHandler* roofTopHiestHandler = nullptr;                // level 13
  game::TriosLevelHandler* criminalOnLoose = nullptr;               // level 14
  game::TriosLevelHandler* warDogs = nullptr;                       // level 15
  game::TriosLevelHandler* killingSpree = nullptr;                  // level 16
  game::RobotBattleHandler* robotBattleHandler = nullptr;           // level 17
  game::RobotBattleHandler* prisonEscapeHandler = nullptr;          // level 18
  game::RobotBattleHandler* gangChaosHandler = nullptr;             // level 19
  game::RobotBattleHandler* scientificExperimentHandler = nullptr;  // level 20
};

// Templates the missions copy when they exist: an armed criminal for the real criminals, and
// the enemy robot of the battle waves (looked up at each spawn).
inline constexpr const char* kCriminalTemplate = "Soldier";
inline constexpr const char* kEnemyRobotTemplate = "EnemyRobot";

// Builds each level's mission under child n of `levelHandlerGroup` (the group of level n; made,
// inactive and named "Level<n>", where missing) and "Missions" as the next child. Call it inside
// the scene build, after the level children are made. With `onlyLevel` only that level's mission
// is built (none when it names no level): a scene load that opens one level needs no other.
MissionHandlers BuildMissions(engine::Transform* levelHandlerGroup,
                              const MissionWiring& wiring = {},
                              std::optional<int> onlyLevel = std::nullopt);

}  // namespace content
