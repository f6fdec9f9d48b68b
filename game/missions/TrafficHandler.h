#pragma once
// Trims the city's life for the level being played: as soon as it starts it switches the
// pedestrians off in the levels that want none, and 5 s into the level it switches off the
// traffic cars the level does without. Cars are never switched back on.
#include <vector>

#include "game/Prelude.h"

namespace game {

class TrafficHandler : public Component {
 public:
  static constexpr float kTrimDelay = 5.0f;  // seconds of game time before cars are removed

  std::vector<GameObject*> trafficCars;  // by car number
  std::vector<GameObject*> civilians;    // the pedestrians
  // Per level (index = level number): the car numbers removed and whether the pedestrians go.
  // Levels past the end of the tables keep everything.
  std::vector<std::vector<int>> carsRemovedByLevel;
  std::vector<bool> civiliansRemovedByLevel;

  // The levels' trimming as the game ships it: pedestrians go in level 12; cars from 2 on in
  // levels 0 and 9, cars 2 to 4 in level 2, car 3 in level 4, cars 0 and 1 in level 7, car 2 in
  // level 16.
  static std::vector<int> DefaultCarsRemoved(int level, int carCount);
  static bool DefaultCiviliansRemoved(int level) { return level == 12; }

  void Start() override;

 private:
  Routine HandleTrafficCars();
};

}  // namespace game
