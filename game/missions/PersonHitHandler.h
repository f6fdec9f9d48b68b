#pragma once
// The opening scene of the pedestrian rescue: a walking person is hit by a car and stumbles; six
// seconds later the injured person lies at the revealed pick-up spot and the objective is asked
// for. Game time throughout, so a pause holds the scene.
#include <vector>

#include "game/Prelude.h"

namespace engine {
class Animation;
class Animator;
class PathMover;
}  // namespace engine

namespace game {

class PersonHitHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* walkingPerson = nullptr;  // carries a PathMover and an Animator
  GameObject* pickingSpot = nullptr;
  GameObject* cutSceneCam = nullptr;
  std::vector<Animation*> wheelAnims;  // the hitting car's wheels
  float hitDelay = 0;                  // s from the start of the walk to the hit
  float walkingDelay = 0;              // s before the walk starts
  Animator* walk = nullptr;
  PathMover* walkingPersonMovement = nullptr;
  GameObject* realInjuredPerson = nullptr;
  GameObject* trafficCar = nullptr;  // hidden while the scene plays

  void Awake() override;
  void Start() override;

 private:
  Routine PersonHit();
};

}  // namespace game
