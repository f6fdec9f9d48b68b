#pragma once
// Keeps up to `maxActive` soldiers alive from a named template at the spawn points, on
// "NPC Manager" where a level uses it; each death frees a place after `respawnDelay` s.
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace game {

class AI;

class NPCSpawner : public Component {
 public:
  std::string npcTemplate = "Soldier";
  std::vector<Transform*> spawnPoints;
  int maxActive = 0;  // 0: the spawner makes nothing
  float respawnDelay = 3;
  int NpcsSpawned = 0;  // living soldiers this spawner made
  int totalSpawned = 0;

  static NPCSpawner* Find();  // the spawner on "NPC Manager", or null

  void Start() override;
  void NpcDied(AI* npc);

 private:
  void SpawnOne();
  Routine Respawn();
};

}  // namespace game
