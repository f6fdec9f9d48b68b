#include "game/combat/NPCRegistry.h"

#include <algorithm>

#include "game/combat/AI.h"

namespace game {

NPCRegistry* NPCRegistry::Find() {
  GameObject* manager = GameObject::Find("NPC Manager");
  return manager ? manager->GetComponent<NPCRegistry>() : nullptr;
}

void NPCRegistry::Register(AI* npc) {
  if (std::find(Npcs.begin(), Npcs.end(), npc) == Npcs.end()) Npcs.push_back(npc);
}

void NPCRegistry::UnregisterNPC(AI* npc) {
  Npcs.erase(std::remove(Npcs.begin(), Npcs.end(), npc), Npcs.end());
}

AI* NPCRegistry::ClosestHostile(const Vector3& position, int factionNum, float range) const {
  AI* best = nullptr;
  float bestSqr = range * range;
  for (AI* npc : Npcs) {
    if (npc->factionNum == factionNum || npc->dead) continue;
    float d = Vec3::SqrMagnitude(npc->transform().position() - position);
    if (d < bestSqr) bestSqr = d, best = npc;
  }
  return best;
}

}  // namespace game
