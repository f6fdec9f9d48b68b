/*
 * Fills the scene up to the limit at start, then answers each death with one delayed attempt to
 * refill. The living count gates both paths, while the running total picks the spawn point.
 */
#include "game/combat/NPCSpawner.h"

#include "game/combat/AI.h"

namespace game {

NPCSpawner* NPCSpawner::Find() {
  GameObject* manager = GameObject::Find("NPC Manager");
  return manager ? manager->GetComponent<NPCSpawner>() : nullptr;
}

void NPCSpawner::Start() {
  while (NpcsSpawned < maxActive && !spawnPoints.empty()) SpawnOne();
}

void NPCSpawner::SpawnOne() {
  // Points are used in rotation: with three, spawns 0 to 3 land on points 0, 1, 2 and 0. Callers
  // must rule out an empty list, which would make this a modulo by zero.
  Transform* at = spawnPoints[static_cast<size_t>(totalSpawned) % spawnPoints.size()];
  GameObject* npc = Instantiate(npcTemplate, at->position(), at->rotation());
  if (!npc) return;
  ++NpcsSpawned;
  ++totalSpawned;
  if (auto* ai = npc->GetComponent<AI>()) {
    ai->spawned = true;
    ai->StartBehaviour();
  }
}

void NPCSpawner::NpcDied(AI* /*npc*/) {
  if (NpcsSpawned > 0) --NpcsSpawned;
  StartCoroutine(Respawn());
}

Routine NPCSpawner::Respawn() {
  co_await WaitForSeconds(respawnDelay);
  if (NpcsSpawned < maxActive && !spawnPoints.empty()) SpawnOne();
}

}  // namespace game
