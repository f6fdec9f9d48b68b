#pragma once
// A soldier's hit points: takes the weapons' damage, turns the soldier on its attacker, and ends
// in an animated death (untagged at once, counted through EnemyKilled, removed BodyDestroyTime s
// later) or, for a soldier made of several physics bodies, a limp one that is not counted.
#include <vector>

#include "game/Prelude.h"

namespace engine {
class Rigidbody;
}

namespace game {

class AI;

class CharacterDamage : public Component {
 public:
  using EnemyDied = Delegate<>;
  static inline Event<EnemyDied> EnemyKilled;

  AI* AIComponent = nullptr;  // found on the same object when not set
  float hitPoints = 100;
  float initialHitPoints = 0;
  std::vector<Rigidbody*> bodies;
  bool ragdollActive = false;
  bool ragdollState = false;
  bool dieSound = true;  // the death plays the shared enemy-death sound
  float timeForTransition = 0.2f;
  float BodyDestroyTime = 5;
  int hitCount = 0;
  Vector3 attackerPos2{0};
  Vector3 attackDir2{0};
  bool explosionCheck = false;

  void OnEnable() override;

  // Ignored once the hit points are gone, so a soldier dies (and is counted) at most once.
  void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker,
                   bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                   float bodyForce = 0);

 private:
  void Die();
  void RagDollDie(Rigidbody* hitBody, float bodyForce);
  void LeaveRegistry();
};

}  // namespace game
