#pragma once
// The criminal-trio levels: an opening scene in which criminals shoot a civilian and run off;
// at the drop spot a fade to black hands the carried civilian over, announces the second
// pick-up and shows the second stage; the second pick-up spot opens when the fight is won.
#include "engine/ui/Image.h"
#include "game/Prelude.h"

namespace game {

class TriosLevelHandler : public Component {
 public:
  using ShowObjective = Delegate<>;
  static inline Event<ShowObjective> ShowLevelObjective;
  using ExitPickingPosition = Delegate<>;
  static inline Event<ExitPickingPosition> OnExitPickingPosition;  // the civilian handed over
  using PickingUpPosition = Delegate<Transform*>;
  static inline Event<PickingUpPosition> SetPickUpPosition;  // the second pick-up position

  GameObject* cutSceneCam = nullptr;
  GameObject* dummyCriminals = nullptr;  // first two children: PathMover and Animation "run"
  GameObject* dummyCivilians = nullptr;  // first child: Animation "GotShot"
  GameObject* pickingPosition1 = nullptr;
  GameObject* realCivilian = nullptr;
  GameObject* realCriminals = nullptr;
  GameObject* pickingPosition2 = nullptr;
  GameObject* realCivilian2 = nullptr;
  float delayTime = 2.5f;    // length of the opening, s
  int heistSound = 9;        // the cut-scene sound of the opening, from the level record
  float fadeAmount = 0.05f;  // opacity per fade step
  float fadeDelay = 0.02f;   // s between fade steps
  Image* blackImage = nullptr;
  Color temp{0, 0, 0, 0};  // working colour of the overlay

  void OnEnable() override;
  void ShowCriminals();        // the robot reached the drop spot
  void ShowPickingPosition();  // the fight is won
  void SetSound(bool check);

 private:
  Routine PoliceStationHandling();
  Routine FadeInOutHandler();
};

}  // namespace game
