#pragma once
// Opening scene of the crash rescue: a slow car sets off into the path of a fast one; after
// the impact the wreck and the dying person are shown with the pick-up spot, and the objective
// is asked for. Plays each time the handler is enabled.
#include "game/Prelude.h"

namespace game {

class AccidentHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* fastCar = nullptr;
  GameObject* slowCar = nullptr;  // carries a PathMover
  GameObject* hitParticle = nullptr;
  GameObject* dyingPerson = nullptr;
  GameObject* damagedCar = nullptr;
  GameObject* cutSceneCam = nullptr;
  GameObject* dummySpot = nullptr;  // the pick-up spot
  float timeDelay = 0;              // s before the slow car sets off
  float timeOfHit = 0.5f;           // s from its start to the impact

  void OnEnable() override;

 private:
  Routine startSlowCar();
};

}  // namespace game
