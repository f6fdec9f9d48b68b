#pragma once
// The robot-battle levels: an opening scene, then endless waves of enemy robots. Each wave's
// size is drawn from [minimumEnemiesToSpawn, maximumEnemiesToSpawn) and announced as the number
// to kill; its robots start on random spawn points, never on one the previous wave used (two of
// the same wave may share one). The hub asks for the next wave when one is destroyed.
#include <vector>

#include "game/Prelude.h"

namespace game {

class RobotBattleHandler : public Component {
 public:
  using EnemiesCount = Delegate<int>;
  static inline Event<EnemiesCount> SetEnemiesToKill;
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  Template enemyPrefab;                     // the enemy robot
  std::vector<GameObject*> spawnPositions;  // position and rotation of each spawn point
  int minimumEnemiesToSpawn = 1;
  int maximumEnemiesToSpawn = 2;       // exclusive
  std::vector<int> lastSpawnPosition;  // the previous wave's points (first lastEnemiesCount)
  int numberOfEnemiesToSpawn = 0;
  std::vector<int> newPositions;  // the current wave's points
  bool positionMatched = false;
  int lastEnemiesCount = 1;
  GameObject* cutScene = nullptr;  // the opening scene's objects and camera
  float group2ActiveTime = 0;      // s before the second group appears
  float cutSceneLength = 0;        // s from the second group to the first wave
  std::vector<GameObject*> group2Objects;
  GameObject* liveEnvironment = nullptr;  // hidden during the opening
  GameObject* traffic = nullptr;          // hidden during the opening
  int wavesSent = 0;                      // waves spawned so far in this play

  void Start() override;

  // Chooses and spawns the next wave.
  void ManageEnemies();
  void SelectSpawnPositions();
  void SpawnEnemy();

 private:
  Routine HandlerCutScene();
  bool UsedByLastWave(int index) const;
};

}  // namespace game
