#pragma once
// Opening scene of the petrol-pump rescue: a car explodes at the pump; 5.0 s later the pick-up
// spot is shown and the objective is asked for.
#include "game/Prelude.h"

namespace game {

class petrolPumpBlastHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* explosionParticles = nullptr;
  GameObject* repairedCar = nullptr;
  GameObject* damagedCar = nullptr;
  GameObject* pickingSpot = nullptr;
  GameObject* cutSceneCam = nullptr;

  void Start() override;

 private:
  Routine BlastHandler();
};

}  // namespace game
