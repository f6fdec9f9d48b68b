#pragma once
// What moves in the city: one traffic car per traffic loop of the plan (procedural model with
// spinning wheels, a path mover on its loop and a TrafficController on the sensor volume in
// front of it) and pedestrians walking the sidewalk rings, plus the TrafficHandler that trims
// both per level. Objects exist from the scene's start; levels only switch them off.
#include <vector>

#include "content/city/CityPlan.h"
#include "engine/core/GameObject.h"

namespace content {

struct CityLife {
  std::vector<engine::GameObject*> cars;  // by car number
  std::vector<engine::GameObject*> pedestrians;
};

// Builds "TrafficCars", "Pedestrians" and "TrafficHandler" under `parent`.
CityLife BuildCityLife(engine::GameObject& parent, const CityPlan& plan);

// A traffic car named "TrafficCar<n>" standing at its loop's first waypoint, driving the loop
// as soon as it starts. Its children: "Body", "WheelFL", "WheelFR", "WheelRL", "WheelRR" and the
// trigger "Sensor" reaching kSensorReach metres ahead of its front bumper, from 0.3 m above the
// road to kSensorHeight above that.
engine::GameObject* BuildTrafficCar(const TrafficLoop& loop, engine::Transform* parent);
inline constexpr float kCarLength = 4.2f, kSensorReach = 4.0f, kSensorHeight = 4.0f;

}  // namespace content
