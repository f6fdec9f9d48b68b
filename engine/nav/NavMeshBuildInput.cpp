/*
 * Collects the ground and obstacles of a navmesh, checks them and condenses them into a 64-bit
 * cache key. The adding methods only append, so bad values are first caught by Validate, which has
 * to pass before the builder uses the data. The hash leaves out the thread count, as the cache's
 * comparison does.
 */
#include "engine/nav/NavMeshBuildInput.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// FNV-1a over the raw bytes of every value, in a fixed order.
class Hasher {
 public:
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ull;
  }
  // Vectors and quaternions go in by component, so padding or member order in the math types
  // cannot affect the hash.
  void Add(const Vector3& v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(const Quaternion& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshBuildInput::AddRectangle(const Vector3& center, float sizeX, float sizeZ) {
  float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  // Indices count from the vertices already present: a second rectangle starts at 4 and adds
  // triangles 4, 6, 5 and 4, 7, 6.
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {center + Vector3(-hx, 0, -hz), center + Vector3(hx, 0, -hz),
                                   center + Vector3(hx, 0, hz), center + Vector3(-hx, 0, hz)});
  // With positive sizes both triangles face up.
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void NavMeshBuildInput::AddObstacle(const Vector3& center, const Vector3& halfExtents,
                                    const Quaternion& rotation) {
  obstacles.push_back({center, halfExtents, rotation});
}

std::string NavMeshBuildInput::Validate() const {
  const NavMeshBuildSettings& s = settings;
  // NaN and infinity fail this as well as zero and negatives.
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  if (!positive(s.agentRadius) || !positive(s.agentHeight) || !positive(s.cellSize) ||
      !positive(s.cellHeight) || !std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0 ||
      !std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope > 90)
    return "agent and cell sizes must be positive and finite, the slope within 0-90 degrees";
  if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16-1024 cells";
  if (s.buildThreads < 0) return "build threads must not be negative";
  if (triangles.empty()) return "there is no walkable ground";
  if (triangles.size() % 3 != 0) return "triangle indices must come in threes";
  for (const Vector3& v : vertices)
    if (!Finite(v)) return "a ground vertex is not a finite number";
  // The builder indexes the vertices with these values without checking them again.
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size())
      return "a triangle index is out of range";
  for (const NavMeshObstacleBox& b : obstacles)
    if (!Finite(b.center) || !Finite(b.halfExtents) || b.halfExtents.x < 0 || b.halfExtents.y < 0 ||
        b.halfExtents.z < 0 || !std::isfinite(glm::dot(b.rotation, b.rotation)))
      return "an obstacle box has a non-finite or negative size";
  return {};
}

uint64_t NavMeshBuildInput::Hash() const {
  Hasher h;
  const NavMeshBuildSettings& s = settings;
  h.Add(s.agentRadius), h.Add(s.agentHeight), h.Add(s.agentMaxClimb), h.Add(s.agentMaxSlope);
  h.Add(s.cellSize), h.Add(s.cellHeight), h.Add(s.tileSize);
  // Each list's length goes in ahead of its items, so the hash marks where one list ends and the
  // next begins.
  h.Add(vertices.size());
  for (const Vector3& v : vertices) h.Add(v);
  h.Add(triangles.size());
  for (int i : triangles) h.Add(i);
  h.Add(obstacles.size());
  for (const NavMeshObstacleBox& b : obstacles)
    h.Add(b.center), h.Add(b.halfExtents), h.Add(b.rotation);
  return h.value();
}

}  // namespace engine
