/*
 * Start plays the opening as a coroutine, which ends by sending the first wave through
 * ManageEnemies. Each wave is drawn in full by SelectSpawnPositions and then placed by SpawnEnemy,
 * which relies on the size and points left in the members. The draw also remembers its points, so
 * the next wave can avoid them.
 */
#include "game/missions/RobotBattleHandler.h"

#include <algorithm>

#include "game/missions/MissionSound.h"

namespace game {

void RobotBattleHandler::Start() {
  StartCoroutine(HandlerCutScene());
}

Routine RobotBattleHandler::HandlerCutScene() {
  WithSound([](SoundManager& s) { s.SetCutScene3(true); });
  liveEnvironment->SetActive(false);
  traffic->SetActive(false);
  co_await WaitForSeconds(group2ActiveTime);
  for (GameObject* o : group2Objects) o->SetActive(true);
  co_await WaitForSeconds(cutSceneLength);
  ManageEnemies();
  cutScene->SetActive(false);
  ShowLevelObjective.Raise();
  liveEnvironment->SetActive(true);
  traffic->SetActive(true);
  WithSound([](SoundManager& s) { s.SetCutScene3(false); });
}

void RobotBattleHandler::ManageEnemies() {
  SelectSpawnPositions();
  SpawnEnemy();
  ++wavesSent;
  Log::Info("Robot battle: wave " + std::to_string(wavesSent) + " of " +
            std::to_string(numberOfEnemiesToSpawn) + " robots");
}

bool RobotBattleHandler::UsedByLastWave(int index) const {
  // lastEnemiesCount starts at 1 while the list may still be empty; the clamp keeps the search
  // inside the vector. Entries past the count are left over from larger, earlier waves and are
  // ignored.
  const int remembered =
      std::clamp(lastEnemiesCount, 0, static_cast<int>(lastSpawnPosition.size()));
  return std::find(lastSpawnPosition.begin(), lastSpawnPosition.begin() + remembered, index) !=
         lastSpawnPosition.begin() + remembered;
}

void RobotBattleHandler::SelectSpawnPositions() {
  numberOfEnemiesToSpawn = Random::Range(minimumEnemiesToSpawn, maximumEnemiesToSpawn);
  const int wave = std::max(numberOfEnemiesToSpawn, 0);
  const int points = static_cast<int>(spawnPositions.size());
  // With every point taken by the last wave no draw could succeed: the first draw then stands
  // rather than the game hanging here.
  bool anyFree = false;
  // One free point is enough for the redraw loop to end. With three points and a last wave on 0
  // and 2, every robot of this wave lands on 1.
  for (int p = 0; p < points && !anyFree; ++p) anyFree = !UsedByLastWave(p);
  // The list grows but never shrinks, so only its first `wave` entries belong to the current wave.
  if (static_cast<int>(newPositions.size()) < wave) newPositions.resize(static_cast<size_t>(wave));
  for (int i = 0; i < wave; ++i) {
    int index = Random::Range(0, points);
    positionMatched = anyFree && UsedByLastWave(index);
    while (positionMatched) {
      index = Random::Range(0, points);
      positionMatched = UsedByLastWave(index);
    }
    newPositions[static_cast<size_t>(i)] = index;
  }
  if (static_cast<int>(lastSpawnPosition.size()) < wave)
    lastSpawnPosition.resize(static_cast<size_t>(wave));
  // Copied only after the whole wave is drawn: the draws above must compare with the previous
  // wave, not with robots of this one.
  std::copy_n(newPositions.begin(), wave, lastSpawnPosition.begin());
  lastEnemiesCount = wave;
  SetEnemiesToKill.Raise(numberOfEnemiesToSpawn);
}

void RobotBattleHandler::SpawnEnemy() {
  if (!enemyPrefab || spawnPositions.empty()) return;
  for (int i = 0; i < numberOfEnemiesToSpawn; ++i) {
    const Transform& point =
        spawnPositions[static_cast<size_t>(newPositions[static_cast<size_t>(i)])]->transform();
    Instantiate(enemyPrefab, point.position(), point.rotation());
  }
}

}  // namespace game
