#pragma once
// Opening scene of the heist levels: dummy criminals strike while the cut-scene camera films,
// in some levels an officer is shot; after `delayTime` the real criminals (and officers) take
// their place and the objective is asked for. In fight-then-rescue levels the hub later shows
// the pick-up spot through ShowPickingPosition.
#include "game/Prelude.h"

namespace engine {
class Animation;
}

namespace game {

class HiestHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;

  GameObject* cutSceneCam = nullptr;
  GameObject* dummyCriminals = nullptr;
  GameObject* realCriminals = nullptr;
  float delayTime = 2.5f;    // length of the scene, s
  int heistSound = 9;        // the cut-scene sound of the scene, from the level record
  bool isDualLevel = false;  // fighting, then a rescue
  GameObject* dummyOfficers = nullptr;
  GameObject* realOfficers = nullptr;
  GameObject* pickingPosition = nullptr;
  Animation* OfficerToDie = nullptr;  // holds the clip "GotShot"

  void OnEnable() override;
  void ShowPickingPosition();
  void SetSound(bool check);

 private:
  Routine PoliceStationHandling();
};

}  // namespace game
