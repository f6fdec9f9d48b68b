#pragma once
// Small navigation scenes for tests: the navigation system installed for the test's lifetime,
// and build inputs for a floor with obstacles.
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

namespace nav_test {

// Declare before the TestWorld so the system sees the test scene unload.
class ScopedNavigation {
 public:
  ScopedNavigation() { engine::Runtime::Instance().AddSystem(&system_); }
  ~ScopedNavigation() { engine::Runtime::Instance().RemoveSystem(&system_); }

 private:
  engine::NavigationSystem system_;
};

// A square floor `size` metres wide centred at the origin, at y = 0.
inline engine::NavMeshBuildInput Floor(float size) {
  engine::NavMeshBuildInput in;
  in.settings.tileSize = 32;
  in.AddRectangle({0, 0, 0}, size, size);
  return in;
}

// A 20 m floor cut by a wall along x = 0 that leaves a 3 m gap at z in [7, 10].
inline engine::NavMeshBuildInput FloorWithWall() {
  engine::NavMeshBuildInput in = Floor(20);
  in.AddObstacle({0, 1.5f, -1.5f}, {0.25f, 1.5f, 8.5f});
  return in;
}

}  // namespace nav_test
