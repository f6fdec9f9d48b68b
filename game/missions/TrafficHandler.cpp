/*
 * Applies the per-level tables in one coroutine: pedestrians before the wait, cars after it. The
 * level is read once at the start, so both steps use the same level even if the run state changes
 * in between.
 */
#include "game/missions/TrafficHandler.h"

#include <string>

#include "game/state/GameConstants.h"

namespace game {

std::vector<int> TrafficHandler::DefaultCarsRemoved(int level, int carCount) {
  std::vector<int> cars;
  switch (level) {
    case 0:
    case 9:
      // With six cars this gives 2, 3, 4 and 5; with two or fewer it gives nothing. The fixed
      // lists below ignore carCount.
      for (int c = 2; c < carCount; ++c) cars.push_back(c);
      break;
    case 2:
      cars = {2, 3, 4};
      break;
    case 4:
      cars = {3};
      break;
    case 7:
      cars = {0, 1};
      break;
    case 16:
      cars = {2};
      break;
    default:
      break;
  }
  return cars;
}

void TrafficHandler::Start() {
  StartCoroutine(HandleTrafficCars());
}

Routine TrafficHandler::HandleTrafficCars() {
  const int level = GameConstants::currentLevel;
  const auto index = static_cast<size_t>(level);
  // The sign is tested separately because a negative level cast to size_t becomes a huge index.
  if (level >= 0 && index < civiliansRemovedByLevel.size() && civiliansRemovedByLevel[index])
    for (GameObject* civilian : civilians) civilian->SetActive(false);
  co_await WaitForSeconds(kTrimDelay);
  if (level < 0 || index >= carsRemovedByLevel.size()) co_return;
  for (int car : carsRemovedByLevel[index]) {
    if (car < 0 || static_cast<size_t>(car) >= trafficCars.size()) {
      // A table naming a car the city does not have: skip it rather than fail the level.
      Log::Warning("TrafficHandler: level " + std::to_string(level) + " removes car " +
                   std::to_string(car) + ", but the city has " +
                   std::to_string(trafficCars.size()) + " cars.");
      continue;
    }
    trafficCars[static_cast<size_t>(car)]->SetActive(false);
  }
}

}  // namespace game
