#pragma once
// A tutorial prop: a car arriving here (its root tagged "PlayerCar") is stopped and a button's
// animation starts, every time. Gone at once when the saved "Tutorial_Done" is 1.
#include "game/Prelude.h"

namespace game {

class Tutorial_Show_Enabler : public Component {
 public:
  GameObject* transformButton = nullptr;  // carries an Animator, switched on by the arrival
  GameObject* car = nullptr;              // carries a Rigidbody, made kinematic

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
