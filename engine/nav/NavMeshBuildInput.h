#pragma once
// What a navmesh is built from: walkable ground (triangles, or rectangles split into two) and
// obstacle boxes that carve the ground (buildings, walls, parked cars), plus the agent size the
// mesh is made for. Content code fills one per scene; equal inputs give the same cached mesh.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // m: the mesh keeps this far from walls and obstacles
  float agentHeight = 2.0f;    // m: clearance needed under overhangs
  float agentMaxClimb = 0.4f;  // m: steps an agent may walk up
  float agentMaxSlope = 45;    // degrees
  float cellSize = 0.3f;       // m: horizontal voxel size (smaller: finer, slower)
  float cellHeight = 0.1f;     // m: vertical voxel size (also how far off a slope may be)
  int tileSize = 128;          // cells per tile side
  int buildThreads = 0;        // worker threads for the tiles; 0 picks up to 4 by the machine
  bool operator==(const NavMeshBuildSettings&) const = default;
};

// A box that agents cannot enter. `rotation` may be any rotation; its footprint is the convex
// hull of its corners seen from above, and it blocks every floor within agentHeight below it.
struct NavMeshObstacleBox {
  Vector3 center{0};
  Vector3 halfExtents{0.5f};
  Quaternion rotation{1, 0, 0, 0};
  bool operator==(const NavMeshObstacleBox&) const = default;
};

struct NavMeshBuildInput {
  NavMeshBuildSettings settings;
  std::vector<Vector3> vertices;  // walkable ground
  std::vector<int> triangles;     // three vertex indices per triangle, any winding
  std::vector<NavMeshObstacleBox> obstacles;

  // A horizontal rectangle of sizeX by sizeZ metres centred at `center`.
  void AddRectangle(const Vector3& center, float sizeX, float sizeZ);
  void AddObstacle(const Vector3& center, const Vector3& halfExtents,
                   const Quaternion& rotation = Quaternion{1, 0, 0, 0});

  // Empty when the input can be built; otherwise what is wrong with it.
  std::string Validate() const;
  // Stable over runs: the cache key of the built mesh.
  uint64_t Hash() const;
  bool operator==(const NavMeshBuildInput&) const = default;
};

}  // namespace engine
