#pragma once
// The lights of an emergency vehicle: two sets shown in turn, each for half of `period` seconds.
#include <vector>

#include "game/Prelude.h"

namespace game {

class FlashingLights : public Component {
 public:
  std::vector<GameObject*> first, second;  // shown in turn
  float period = 0.6f;                     // seconds for both

  void Update() override;
  bool firstLit() const { return firstLit_; }

 private:
  float clock_ = 0;
  bool firstLit_ = false, started_ = false;
};

}  // namespace game
