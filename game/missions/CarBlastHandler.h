#pragma once
// A scripted chain of three car explosions (no objective): car i blows up after its wait,
// burns out half a second later and the next wait starts half a second after that. The
// explosions stay.
#include <vector>

#include "game/Prelude.h"

namespace game {

class CarBlastHandler : public Component {
 public:
  std::vector<GameObject*> cars;        // at least three, index = car
  std::vector<GameObject*> burnedCars;  // the wrecks that replace them
  std::vector<GameObject*> explosion;
  float explosion1Time = 0;  // s
  float explosion2Time = 0;
  float explosion3Time = 0;

  void Start() override;

 private:
  Routine explodeCars();
};

}  // namespace game
