#pragma once
// Keeps another object shown exactly while this one is active in the hierarchy: the robot
// selection's picture of a robot shows that robot's model on the selection camera's stage.
#include "game/Prelude.h"

namespace game {

class ShowWhileActive : public Component {
 public:
  Handle<GameObject> shown;

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool on) {
    if (GameObject* o = shown.get()) o->SetActive(on);
  }
};

}  // namespace game
