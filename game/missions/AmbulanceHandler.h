#pragma once
// Opening scene of the ambulance rescue: the driving ambulance stutters twice and stalls; then
// the patient, the driver and a parked ambulance are shown with the pick-up spot and the
// objective is asked for, 5.0 + 0.4 + 0.4 + 3.0 s after the scene starts.
#include "game/Prelude.h"

namespace engine {
class PathMover;
}

namespace game {

class AmbulanceHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* patient = nullptr;
  GameObject* ambulanceDriver = nullptr;
  GameObject* cutSceneCam = nullptr;
  GameObject* pickingSpot = nullptr;
  PathMover* ambulance = nullptr;  // the moving ambulance, already driving
  GameObject* dummyAmbulance = nullptr;

  void Start() override;

 private:
  Routine StartAmbulanceScene();
};

}  // namespace game
