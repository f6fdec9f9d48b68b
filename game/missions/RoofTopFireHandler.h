#pragma once
// Opening scene of the rooftop fire: the building burns for `delay` seconds while dummy rescue
// vehicles stand by; then the real ones, the people and the pick-up point are shown and the
// objective is asked for.
#include "game/Prelude.h"

namespace game {

class RoofTopFireHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* pickingPoint = nullptr;
  GameObject* cutSceneCam = nullptr;
  GameObject* dummyAmbulance = nullptr;
  GameObject* dummyFireCar = nullptr;
  GameObject* realAmbulance = nullptr;
  GameObject* realFireCar = nullptr;
  GameObject* characters = nullptr;
  float delay = 0;  // length of the scene, s

  void Start() override;

 private:
  Routine BuildingOnFire();
};

}  // namespace game
