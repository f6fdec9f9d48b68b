#pragma once
// Turns currentLevel into a running level: reads the level's record (the child of this object at
// that position) when enabled, then on a fixed timetable in game time announces the level type,
// the pick-up position and the enemy target (2 s), arms the robot and switches the level's own
// objects on (9 s) and puts the robot at its start (11 s). Everything goes out through the
// static events below; the hub forwards them.
#include <string>

#include "game/Prelude.h"
#include "game/state/LevelModel.h"

namespace game {

class LevelHandler : public Component {
 public:
  using PickingUpPosition = Delegate<Transform*>;  // pickPoint
  using LevelType = Delegate<int>;                 // 1 shooting, 2 rescue, 3 fight then rescue
  using LevelObjectiveText = Delegate<std::string>;
  using RobotWeapons = Delegate<>;
  using StartPosition = Delegate<Transform*>;  // startPoint
  using EnemiesToKill = Delegate<int>;
  static inline Event<PickingUpPosition> SetPickUpPosition;
  static inline Event<LevelType> SetLevelType;
  static inline Event<LevelObjectiveText> SetLevelObjectiveText;
  static inline Event<RobotWeapons> ShowWeaponary;
  static inline Event<StartPosition> SetStartPosition;
  static inline Event<EnemiesToKill> SetEnemiesToKill;

  LevelModel* levelModel = nullptr;
  int currentLevel = 0;
  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isDualLevel = false;
  std::string objectiveText;
  Transform* startPosition = nullptr;
  Transform* pickUpPosition = nullptr;
  int criminalsToKill = 0;

  void Awake() override;
  void OnEnable() override;

  // Raises SetLevelObjectiveText with the level's objective.
  void SetObjectiveText();
  // Announces the pick-up position and the enemy target of an ordinary level.
  void SetPickingPosition();
  void SpawnAtStartPosition();

 private:
  Routine AnnounceLevel();  // the 2-second step
  Routine PrepareGame();    // the 7-second step, then the set-game step
  Routine SetGame();
  Routine Spawn();
};

}  // namespace game
