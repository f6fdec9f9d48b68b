#pragma once
// Steps of the city generator, shared by its source files (not for use outside the plan).
#include <cstdint>
#include <string>

#include "content/city/CityPlan.h"

namespace content::generation {

// SplitMix64: small, fast and identical on every platform, so a seed gives the same city
// everywhere. Kept apart from the game's random generator on purpose.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  float Value();                    // [0, 1)
  float Range(float lo, float hi);  // [lo, hi)
  int Range(int lo, int hiExclusive);

 private:
  std::uint64_t state_;
};

// Coordinate of block boundary k (0..8): the map edges and the seven street centre lines.
float Edge(int k);
Block& BlockAt(CityPlan& plan, int column, int row);

void LayStreets(CityPlan& plan);
void PlaceLandmarks(CityPlan& plan);
void PlaceParks(CityPlan& plan, SeededRandom& random);
void PlaceBuildings(CityPlan& plan, SeededRandom& random);
void PlanTraffic(CityPlan& plan);
void PlanPedestrians(CityPlan& plan);
void CollectNavigation(CityPlan& plan);
void PlaceSpawns(CityPlan& plan);

}  // namespace content::generation
