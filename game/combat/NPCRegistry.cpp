/*
 * Keeps a list of soldiers without duplicates and answers distance questions by scanning it.
 * Comparisons use squared distances, so a square root is taken only for the pair distance that is
 * returned.
 */
#include "game/combat/NPCRegistry.h"

#include <algorithm>
#include <cmath>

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

int NPCRegistry::CountStartThisFrame() {
  // The first call in a new frame resets the count, so callers within one frame get 0, 1, 2 and so
  // on.
  if (Time::frameCount() != startsFrame_) startsFrame_ = Time::frameCount(), startsInFrame_ = 0;
  return startsInFrame_++;
}

AI* NPCRegistry::ClosestHostile(const Vector3& position, int factionNum, float range) const {
  AI* best = nullptr;
  // Starting from the squared range makes one test serve both the limit and the best so far; a
  // soldier at exactly `range` is not found.
  float bestSqr = range * range;
  for (AI* npc : Npcs) {
    if (npc->factionNum == factionNum || npc->dead) continue;
    float d = Vec3::SqrMagnitude(npc->transform().position() - position);
    if (d < bestSqr) bestSqr = d, best = npc;
  }
  return best;
}

float NPCRegistry::ClosestPairDistance() const {
  float closestSqr = -1;
  for (size_t i = 0; i < Npcs.size(); ++i)
    for (size_t j = i + 1; j < Npcs.size(); ++j) {
      if (Npcs[i]->dead || Npcs[j]->dead) continue;
      const float d = Vec3::SqrMagnitude(
          Vec3::Flat(Npcs[i]->transform().position() - Npcs[j]->transform().position()));
      if (closestSqr < 0 || d < closestSqr) closestSqr = d;
    }
  return closestSqr < 0 ? -1 : std::sqrt(closestSqr);
}

}  // namespace game
