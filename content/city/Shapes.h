#pragma once
// Axis-aligned shapes and poses the city plan is made of. The city is laid out on the ground
// plane (x east, z north, metres); every street, lot and building is aligned with the axes.
#include "engine/core/Math.h"

namespace content {

using engine::Vector3;

// A rectangle on the ground plane, min corner inclusive.
struct Rect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

  float Width() const { return maxX - minX; }
  float Depth() const { return maxZ - minZ; }
  float CentreX() const { return 0.5f * (minX + maxX); }
  float CentreZ() const { return 0.5f * (minZ + maxZ); }
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  // True when the interiors intersect (touching edges do not count).
  bool Overlaps(const Rect& o) const {
    return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
  }
  // Grown by d on every side (shrunk for negative d).
  Rect Expanded(float d) const { return {minX - d, minZ - d, maxX + d, maxZ + d}; }
};

// A solid axis-aligned box: a building, a wall, a prop.
struct Box {
  Vector3 centre{0, 0, 0};
  Vector3 halfExtents{0, 0, 0};

  static Box OnGround(const Rect& r, float height, float base = 0) {
    return {{r.CentreX(), base + 0.5f * height, r.CentreZ()},
            {0.5f * r.Width(), 0.5f * height, 0.5f * r.Depth()}};
  }
  Rect Footprint() const {
    return {centre.x - halfExtents.x, centre.z - halfExtents.z, centre.x + halfExtents.x,
            centre.z + halfExtents.z};
  }
  float Bottom() const { return centre.y - halfExtents.y; }
  float Top() const { return centre.y + halfExtents.y; }
};

// A place and the direction something placed there faces: yaw in degrees about Y, 0 facing +Z
// (north), 90 facing +X (east).
struct Pose {
  Vector3 position{0, 0, 0};
  float yaw = 0;
};

// Yaw in degrees, in [0, 360), of the horizontal direction from `from` towards `to`.
float YawTowards(const Vector3& from, const Vector3& to);

}  // namespace content
