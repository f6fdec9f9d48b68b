#pragma once
// Triangle meshes and their procedural builders. Builders are cached by their inputs for the life
// of the process (scene reloads reuse them); the returned meshes are immutable. Front faces wind
// so that cross(b - a, c - a) points outwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

struct Vertex {
  Vector3 position{0};
  Vector3 normal{0, 1, 0};
  Vector2 uv{0};
  Color color{1, 1, 1, 1};  // multiplied with the material colour
};

class Mesh {
 public:
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }
  // Unique for the process; GPU backends key their buffers by it.
  uint64_t id() const { return id_; }

  // Ids of meshes destroyed since the last call (backends free their buffers).
  static void TakeDestroyedIds(std::vector<uint64_t>& out);

 private:
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  uint64_t id_;
};

using MeshRef = std::shared_ptr<const Mesh>;

// One part of a merged mesh: a mesh placed by a matrix, its vertices tinted by a colour.
struct MeshPart {
  MeshRef mesh;
  Matrix4 matrix{1};
  Color tint{1, 1, 1, 1};
};

namespace Meshes {
// Centred on the origin. UVs of boxes span each face once (times `uvScale` when given).
MeshRef Box(const Vector3& size = Vec3::one);
MeshRef Box(const Vector3& size, const Vector2& uvPerMetre);  // UVs in metres (tiling facades)
MeshRef Plane(const Vector2& size = {10, 10}, const Vector2& uvTiles = {1, 1});  // facing +Y
MeshRef Cylinder(float radius = 0.5f, float height = 1, int segments = 16);      // along Y
MeshRef Cone(float radius = 0.5f, float height = 1, int segments = 16);  // apex at +height/2
MeshRef Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
MeshRef Capsule(float radius = 0.5f, float height = 2, int segments = 16);  // total height, along Y
// A quad facing -Z (towards a default camera looking along +Z), for billboards and signs.
MeshRef Quad(const Vector2& size = {1, 1});
// Bakes the parts into one mesh. Cached under `cacheKey` when it is not empty.
MeshRef Merge(const std::vector<MeshPart>& parts, const std::string& cacheKey = {});
// Appends one part, placed, tinted and wound outward, to a mesh being merged.
void AppendPart(const MeshPart& part, std::vector<Vertex>& vertices,
                std::vector<uint32_t>& indices);
// A mesh built by `build` the first time `key` is asked for, then shared.
MeshRef Cached(const std::string& key, const std::function<MeshRef()>& build);
}  // namespace Meshes

}  // namespace engine
