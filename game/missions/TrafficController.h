#pragma once
// Sits on the trigger volume in front of a traffic car: while the robot ("Player") or an enemy
// ("Enemy") is inside, the car's path mover is paused and its wheels stop turning; when one
// leaves, the car drives on. Other cars (and anything else) are ignored, so cars never wait for
// each other.
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/motion/PathMover.h"
#include "game/Prelude.h"

namespace game {

class TrafficController : public Component {
 public:
  PathMover* car = nullptr;
  std::vector<Animation*> wheelAnims;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static bool Halts(const Collider& other);
  void Halt();
};

}  // namespace game
