#pragma once
// The living soldiers of the scene, on "NPC Manager": soldiers join when they start and leave
// when they die; the search finds the closest soldier of another faction.
#include <vector>

#include "game/Prelude.h"

namespace game {

class AI;

class NPCRegistry : public Component {
 public:
  std::vector<AI*> Npcs;

  // The registry on "NPC Manager", or null when the scene has none.
  static NPCRegistry* Find();

  void Register(AI* npc);
  void UnregisterNPC(AI* npc);
  // Null when no living soldier of another faction is within `range` of `position`.
  AI* ClosestHostile(const Vector3& position, int factionNum, float range) const;
  // How far apart across the ground the two nearest living soldiers stand, in m; -1 with fewer
  // than two.
  float ClosestPairDistance() const;
  // How many soldiers began their behaviour earlier in this frame; counts the caller's start.
  int CountStartThisFrame();

 private:
  int64_t startsFrame_ = -1;
  int startsInFrame_ = 0;
};

}  // namespace game
