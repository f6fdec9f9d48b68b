#pragma once
// The solid details the scene adds to the plan's structures so landmarks read as what they are:
// floodlight masts round the arenas, the dock crane, the petrol station's pylon and canopy
// posts, the museum's portico roof. Drawn by CityGeometry and made solid by AddCityColliders.
#include <vector>

#include "content/city/CityPlan.h"

namespace content {

struct DecorSolid {
  enum Kind { Mast, Crane, Pylon, Post, Portico } kind;
  Box box;
};

const std::vector<DecorSolid>& CityDecorSolids(const CityPlan& plan);

}  // namespace content
